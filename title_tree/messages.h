// The console texts of hxtl, in Shift-JIS. Each Japanese text is shown in
// the comment above its bytes.
#pragma once

namespace hx::title_tree {

// "\nハイパーテキストタイトルの木を作ります。"
inline constexpr char kIntro[] =
    "\n\x83\x6e\x83\x43\x83\x70\x81\x5b\x83\x65\x83\x4c\x83\x58\x83\x67\x83\x5e\x83\x43\x83\x67"
    "\x83\x8b\x82\xcc\x96\xd8\x82\xf0\x8d\xec\x82\xe8\x82\xdc\x82\xb7\x81\x42";
inline constexpr char kHelpLine[] = "\nhxtl [Start_file_name [Out_put_file_name] ]\n";
// "\nスタートテキスト名は： START.TXT " (the page read is START.HPT all the same)
inline constexpr char kStartName[] =
    "\n\x83\x58\x83\x5e\x81\x5b\x83\x67\x83\x65\x83\x4c\x83\x58\x83\x67\x96\xbc\x82\xcd\x81\x46"
    " START.TXT ";
// "\n出力先のファイル名は： HXTREE.HPT "
inline constexpr char kOutputName[] =
    "\n\x8f\x6f\x97\xcd\x90\xe6\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b\x96\xbc\x82\xcd\x81\x46"
    " HXTREE.HPT ";
// "\n\nこれでよければ=(CR)  中止=その他のキー"
inline constexpr char kConfirmStart[] =
    "\n\n\x82\xb1\x82\xea\x82\xc5\x82\xe6\x82\xaf\x82\xea\x82\xce=(CR)  \x92\x86\x8e\x7e="
    "\x82\xbb\x82\xcc\x91\xbc\x82\xcc\x83\x4c\x81\x5b";
inline constexpr char kNowMaking[] = "\n\nNow making [ HXTREE.HPT ] ! \n";
inline constexpr char kCannotCreateFormat[] = "Can't open [ %s ] you selected !";
inline constexpr char kCannotWriteFormat[] = "\nError while writing [ %s ] !";
inline constexpr char kErrorEnd[] = "\nError end. Hit any key!";
inline constexpr char kTooBigFormat[] =
    "\nThe title tree would pass %lld KB: it ends after its last whole entry"
    " (hxtl_limit= in the configuration sets the bound).\n";
inline constexpr char kCannotExecuteFormat[] = "Can't execute %s";

}  // namespace hx::title_tree
