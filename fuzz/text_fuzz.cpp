// Feeds any bytes through detection, the conversions of EUC-JP and UTF-16
// files, and the text layer. In both encodings a
// walk and the boundary test agree, by character and by cluster, and a cut
// fits its columns and falls on a cluster boundary; where the bytes are UTF-8
// that CP932 can hold, the UTF-8 walk and the Shift-JIS walk of the converted
// text find the same characters and clusters with the same widths (ambiguous
// characters drawn wide); and the
// UTF-8 clusters are those utf8proc finds pair by pair, and runs of the table
// of common characters stop where the walk by the rules does.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "encoding.h"
#include "file_text.h"
#include "scan_vectors.h"
#include "tests/support/cluster_reference.h"
#include "tests/support/detect_reference.h"
#include "text.h"
#include "text_cluster.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

void CheckWalk(hx::TextEncoding e, std::string_view s) {
  size_t next = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    const bool starts = i == next;
    Check(hx::IsCharBoundary(e, s, i) == starts);
    if (starts && i < s.size()) {
      const size_t length = hx::CharLength(e, s, i);
      Check(length >= 1 && length <= 4 && i + length <= s.size());
      Check(hx::CharWidth(e, s, i) >= 0 && hx::CharWidth(e, s, i) <= 2);
      next = i + length;
    }
  }
  // Clusters: whole characters, found alike walking forward and testing
  // any position; the text's width is the sum of theirs.
  size_t next_cluster = 0;
  size_t width = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    const bool starts = i == next_cluster;
    Check(hx::IsClusterBoundary(e, s, i) == starts);
    Check(!starts || hx::IsCharBoundary(e, s, i));
    Check(hx::ClusterStartAtOrBefore(e, s, i) <= i &&
          hx::IsClusterBoundary(e, s, hx::ClusterStartAtOrBefore(e, s, i)));
    if (starts && i < s.size()) {
      const size_t length = hx::ClusterLength(e, s, i);
      Check(length >= hx::CharLength(e, s, i) && i + length <= s.size());
      Check(hx::ClusterWidth(e, s, i) >= 0);
      width += static_cast<size_t>(hx::ClusterWidth(e, s, i));
      next_cluster = i + length;
    }
  }
  Check(hx::TextWidth(e, s) == width);
  for (size_t columns : {0, 1, 2, 3, 7, 77, 78}) {
    const size_t cut = hx::CutAtWidth(e, s, columns);
    Check(cut <= s.size() && hx::IsClusterBoundary(e, s, cut));
    Check(hx::TextWidth(e, s.substr(0, cut)) <= columns);
    if (cut < s.size()) {
      Check(hx::TextWidth(e, s.substr(0, cut)) + hx::ClusterWidth(e, s, cut) > columns);
    }
  }
}

// The UTF-8 clusters, their widths and the boundary test are those found by
// asking utf8proc about every pair of characters, shortcuts or not.
void CheckAgainstReference(std::string_view s) {
  std::vector<bool> starts(s.size() + 1, false);
  starts[s.size()] = true;
  for (const hx::reference::Cluster& c : hx::reference::Utf8Clusters(s)) {
    starts[c.start] = true;
    const hx::ClusterSpan span = hx::ClusterAt(hx::TextEncoding::kUtf8, s, c.start);
    Check(span.length == c.length && span.width == c.width);
  }
  for (size_t i = 0; i <= s.size(); ++i)
    Check(hx::IsClusterBoundary(hx::TextEncoding::kUtf8, s, i) == starts[i]);
}

// Runs of the table of common characters, with every kind of vector walk,
// stop where the walk by the rules alone passes, with its columns.
void CheckTableRuns(std::string_view s) {
  for (const hx::ScanVectors vectors : hx::SupportedScanVectors()) {
    hx::SetScanVectorsForTesting(vectors);
    for (size_t i = 0; i < s.size();
         i += hx::ClusterAtByRules(hx::TextEncoding::kUtf8, s, i).length)
      for (long limit : {1, 2, 3, 33, 77, 4096})
        Check(hx::reference::TableRunAgreesWithRules(s, i, limit));
  }
  hx::SetScanVectorsForTesting(hx::SupportedScanVectors().back());
}

// Every UTF-8 character converted on its own: the Shift-JIS walk of the
// whole converted text must start a character at each piece.
void CheckBothForms(std::string_view utf8) {
  // A Shift-JIS text keeps two columns for every double-byte character, as
  // DOS drew it; the UTF-8 form takes the same widths on a terminal that
  // draws ambiguous characters (Greek, box drawing, a dash) wide, and only
  // there.
  struct AmbiguousWideForThisCheck {
    bool was = hx::AmbiguousWide();
    AmbiguousWideForThisCheck() { hx::SetAmbiguousWide(true); }
    ~AmbiguousWideForThisCheck() { hx::SetAmbiguousWide(was); }
  } wide;
  std::string cp932;
  std::vector<size_t> starts;
  std::vector<int> widths;
  for (size_t i = 0; i < utf8.size(); i += hx::CharLength(hx::TextEncoding::kUtf8, utf8, i)) {
    const size_t length = hx::CharLength(hx::TextEncoding::kUtf8, utf8, i);
    if (hx::Utf8SequenceLength(utf8, i) == 0) return;  // not UTF-8 throughout
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 || c == 0x7F) return;  // controls are no characters of either form
    std::string piece;
    if (!hx::Utf8ToCp932(utf8.substr(i, length), &piece, false) || piece.empty()) return;
    starts.push_back(cp932.size());
    widths.push_back(hx::CharWidth(hx::TextEncoding::kUtf8, utf8, i));
    cp932 += piece;
  }
  // A Shift-JIS character keeps its DOS layout (a column a byte); the UTF-8
  // form takes the terminal's width, which differs for characters such as
  // Greek letters and box drawing. Where every width agrees, so must the cuts.
  size_t k = 0;
  bool same_widths = true;
  for (size_t i = 0; i < cp932.size(); i += hx::CharLength(hx::TextEncoding::kShiftJis, cp932, i)) {
    Check(k < starts.size() && starts[k] == i);
    const size_t bytes = (k + 1 < starts.size() ? starts[k + 1] : cp932.size()) - i;
    const int sjis_width = hx::CharWidth(hx::TextEncoding::kShiftJis, cp932, i);
    Check(sjis_width == static_cast<int>(bytes));
    same_widths = same_widths && sjis_width == widths[k];
    ++k;
  }
  Check(k == starts.size());
  // CP932 holds no character that joins another into a cluster (its
  // half-width sound marks stand alone in both forms): every character of
  // either form is a cluster, with the same width, and the cuts agree.
  k = 0;
  for (size_t i = 0; i < utf8.size(); i += hx::CharLength(hx::TextEncoding::kUtf8, utf8, i), ++k) {
    Check(hx::IsClusterBoundary(hx::TextEncoding::kUtf8, utf8, i));
    Check(hx::ClusterWidth(hx::TextEncoding::kUtf8, utf8, i) == widths[k]);
    Check(hx::IsClusterBoundary(hx::TextEncoding::kShiftJis, cp932, starts[k]));
  }
  if (!same_widths) return;
  for (size_t columns : {1, 2, 3, 7, 77}) {
    const size_t utf8_cut = hx::CutAtWidth(hx::TextEncoding::kUtf8, utf8, columns);
    const size_t sjis_cut = hx::CutAtWidth(hx::TextEncoding::kShiftJis, cp932, columns);
    std::string kept;
    hx::Utf8ToCp932(utf8.substr(0, utf8_cut), &kept, false);
    Check(kept == cp932.substr(0, sjis_cut));
  }
}

// Detection and the conversions of EUC-JP and UTF-16 files on any bytes:
// detection decides as the plain walk does; a text detected as UTF-8 holds a three- or four-byte
// sequence (or its mark); well-formed UTF-8 with one is UTF-8; any bytes read as EUC-JP come back
// byte for byte; every conversion gives well-formed UTF-8, alike in one piece and in two.
void CheckFileEncodings(std::string_view s) {
  const hx::FileEncoding detected = hx::DetectFileEncoding(s);
  // Every vector kind decides as the plain walk of every byte does.
  for (const hx::ScanVectors vectors : hx::SupportedScanVectors()) {
    hx::SetScanVectorsForTesting(vectors);
    Check(hx::DetectFileEncoding(s) == hx::reference::DetectFileEncoding(s));
  }
  hx::SetScanVectorsForTesting(hx::SupportedScanVectors().back());
  if (detected == hx::FileEncoding::kUtf8 && !s.starts_with(hx::kUtf8Bom)) {
    bool long_sequence = false;
    for (size_t i = 0; i < s.size(); ++i)
      long_sequence = long_sequence || hx::Utf8SequenceLength(s, i) >= 3;
    Check(long_sequence);
  }
  bool well_formed = true, long_sequence = false;
  for (size_t i = 0; i < s.size() && well_formed;
       i += std::max<size_t>(1, hx::Utf8SequenceLength(s, i))) {
    well_formed = hx::Utf8SequenceLength(s, i) > 0;
    long_sequence = long_sequence || hx::Utf8SequenceLength(s, i) >= 3;
  }
  if (well_formed && long_sequence && !s.starts_with("\xFF\xFE") && !s.starts_with("\xFE\xFF"))
    Check(detected == hx::FileEncoding::kUtf8);
  Check(hx::DetectFileEncoding(std::string(s) + std::string(hx::kDetectionBytes, 'a')) ==
        hx::DetectFileEncoding(std::string(s.substr(0, hx::kDetectionBytes)) +
                               std::string(hx::kDetectionBytes, 'a')));
  Check(hx::Utf8ToEucJp(hx::FileTextToUtf8(hx::FileEncoding::kEucJp, s)) == s);
  const size_t cut = s.empty() ? 0 : static_cast<unsigned char>(s[0]) % (s.size() + 1);
  for (hx::FileEncoding e :
       {hx::FileEncoding::kEucJp, hx::FileEncoding::kUtf16Le, hx::FileEncoding::kUtf16Be}) {
    const std::string whole = hx::FileTextToUtf8(e, s);
    for (size_t i = 0; i < whole.size(); i += std::max<size_t>(1, hx::Utf8SequenceLength(whole, i)))
      Check(hx::Utf8SequenceLength(whole, i) > 0);
    hx::FileTextDecoder decoder(e);
    std::string pieces;
    decoder.Decode(s.substr(0, cut), false, &pieces);
    decoder.Decode(s.substr(cut), true, &pieces);
    Check(pieces == whole);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view s(reinterpret_cast<const char*>(data), size);
  CheckWalk(hx::TextEncoding::kShiftJis, s);
  CheckWalk(hx::TextEncoding::kUtf8, s);
  CheckAgainstReference(s);
  CheckTableRuns(s);
  CheckFileEncodings(s);
  CheckBothForms(s);
  return 0;
}
