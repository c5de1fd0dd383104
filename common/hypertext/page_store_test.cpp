// The compact page store: names held once, and what is kept of each page
// read, across hash growth and block boundaries.
#include "page_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hx {
namespace {

std::vector<PageStore::PageId> TargetsOf(const PageStore& store, PageStore::PageId page) {
  std::vector<PageStore::PageId> ids;
  PageStore::Targets targets = store.KeptOf(page).targets;
  for (PageStore::PageId id; targets.Next(&id);) ids.push_back(id);
  return ids;
}

TEST(PageStore, MarksStayWithTheirPageApartFromItsFacts) {
  PageStore store;
  // Facts of every form: none, flags alone, a title, targets.
  std::vector<PageFacts> kinds(4);
  kinds[1].opened = kinds[1].has_line = true;
  kinds[1].encoding = TextEncoding::kUtf8;
  kinds[2] = kinds[1];
  kinds[2].title = "t\n";
  kinds[3].opened = true;
  kinds[3].targets = {"X"};
  std::vector<PageStore::PageId> pages;
  // Each page with marks of its own, every bit used, then kept again in
  // another form as the link walk keeps a file met once more as a page.
  constexpr int kPages = 2000;
  const auto kind_of = [](int i) { return i % 3 == 0 ? (i / 3 + 1) % 4 : i % 4; };
  for (int i = 0; i < kPages; ++i) {
    const PageStore::PageId page = store.Add("P" + std::to_string(i));
    store.Keep(page, kinds[i % 4]);
    EXPECT_EQ(store.MarksOf(page), 0) << i;
    store.SetMarks(page, static_cast<uint8_t>(i % (1 << PageStore::kMarkBits)));
    pages.push_back(page);
  }
  for (int i = 0; i < kPages; i += 3) store.Keep(pages[i], kinds[kind_of(i)]);
  const PageStore::PageId x = store.Add("X");
  for (int i = 0; i < kPages; ++i) {
    const PageFacts& facts = kinds[kind_of(i)];
    const PageStore::Kept kept = store.KeptOf(pages[i]);
    ASSERT_EQ(store.MarksOf(pages[i]), i % (1 << PageStore::kMarkBits)) << i;
    ASSERT_EQ(kept.opened, facts.opened) << i;
    ASSERT_EQ(kept.has_line, facts.has_line) << i;
    ASSERT_EQ(kept.encoding, facts.encoding) << i;
    ASSERT_EQ(kept.title, facts.title.empty() ? "" : "t") << i;
    ASSERT_EQ(TargetsOf(store, pages[i]), facts.targets.empty() ? std::vector<PageStore::PageId>{}
                                                                : std::vector<PageStore::PageId>{x})
        << i;
  }
  for (int i = 0; i < 4; ++i) {
    store.SetMarks(pages[i], 0);
    EXPECT_EQ(store.MarksOf(pages[i]), 0);
    EXPECT_EQ(store.KeptOf(pages[i]).opened, kinds[kind_of(i)].opened);
  }
}

TEST(PageQueue, GivesPagesBackInOrderAcrossChunksAndFarSteps) {
  PageQueue queue;
  PageStore::PageId page;
  EXPECT_FALSE(queue.Pop(&page));
  // Steps of one byte, of five (the whole id range, both ways) and between,
  // enough for many chunks; pops meanwhile, emptying it on the way.
  std::vector<PageStore::PageId> pushed;
  std::vector<PageStore::PageId> popped;
  uint32_t state = 1;
  for (int i = 0; i < 30000; ++i) {
    state = state * 1103515245 + 12345;
    PageStore::PageId next = i % 7 == 0   ? (i % 2 ? 0xFFFFFFFE : 0)
                             : i % 3 == 0 ? state
                                          : (pushed.empty() ? 0 : pushed.back()) + i % 40;
    queue.Push(next);
    pushed.push_back(next);
    if (i % 5 == 0 && queue.Pop(&page)) popped.push_back(page);
    if (i == 1000) {
      while (queue.Pop(&page)) popped.push_back(page);
      EXPECT_TRUE(queue.empty());
    }
  }
  while (queue.Pop(&page)) popped.push_back(page);
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(popped, pushed);
}

TEST(PageStore, EachNameIsOnePageThroughGrowth) {
  PageStore store;
  const PageStore::PageId start = store.Add("START.HPT");
  EXPECT_NE(store.Add("start.hpt"), start);  // case counts
  std::vector<PageStore::PageId> ids;
  // Enough names to grow the hash several times and fill many blocks.
  for (int i = 0; i < 60000; ++i) ids.push_back(store.Add("P" + std::to_string(i) + ".HPT"));
  for (int i = 0; i < 60000; i += 7) {
    const std::string name = "P" + std::to_string(i) + ".HPT";
    ASSERT_EQ(store.Name(ids[i]), name);
    ASSERT_EQ(store.Add(name), ids[i]);
    PageStore::PageId found;
    ASSERT_TRUE(store.Find(name, &found));
    ASSERT_EQ(found, ids[i]);
  }
  const size_t added = store.size();
  PageStore::PageId none;
  EXPECT_FALSE(store.Find("P60000.HPT", &none));
  EXPECT_FALSE(store.Find("p1.hpt", &none));
  EXPECT_EQ(store.size(), added);  // a name looked for is not added
  EXPECT_EQ(added, 60002u);
  EXPECT_EQ(store.Add("START.HPT"), start);
  EXPECT_EQ(store.Name(start), "START.HPT");
  EXPECT_FALSE(store.IsRead(start));
}

TEST(PageStore, KeepsTitleEncodingFlagsAndTargetsInOrder) {
  PageStore store;
  const PageStore::PageId later = store.Add("later.hpt");
  const PageStore::PageId page = store.Add("page.hpt");
  PageFacts facts;
  facts.opened = true;
  facts.has_line = true;
  facts.title = "Title \x95\x5c\n";
  facts.encoding = TextEncoding::kUtf8;
  // Targets before and after the page itself, new and known, one repeated.
  facts.targets = {"new1.hpt", "later.hpt", "page.hpt", "new1.hpt", "new2.hpt"};
  store.Keep(page, facts);
  ASSERT_TRUE(store.IsRead(page));
  EXPECT_FALSE(store.IsRead(later));
  const PageStore::Kept kept = store.KeptOf(page);
  EXPECT_TRUE(kept.opened);
  EXPECT_TRUE(kept.has_line);
  EXPECT_EQ(kept.encoding, TextEncoding::kUtf8);
  EXPECT_EQ(kept.title, "Title \x95\x5c");  // the line end is left to the entry
  const PageStore::PageId new1 = store.Add("new1.hpt");
  EXPECT_EQ(TargetsOf(store, page),
            (std::vector<PageStore::PageId>{new1, later, page, new1, store.Add("new2.hpt")}));

  const PageStore::PageId missing = store.Add("missing.hpt");
  store.Keep(missing, PageFacts{});
  const PageStore::Kept none = store.KeptOf(missing);
  EXPECT_FALSE(none.opened);
  EXPECT_FALSE(none.has_line);
  EXPECT_EQ(none.encoding, TextEncoding::kShiftJis);
  EXPECT_TRUE(none.title.empty());
  EXPECT_TRUE(TargetsOf(store, missing).empty());
}

TEST(PageStore, PageLargerThanABlockAndPagesAfterIt) {
  PageStore store;
  const PageStore::PageId big = store.Add("big.hpt");
  PageFacts facts;
  facts.opened = facts.has_line = true;
  facts.title = std::string(1999, 'T');  // the longest title hxtl keeps
  // Far jumps between the targets' pages: several bytes each, more than a block in all.
  for (int i = 0; i < 120000; ++i) facts.targets.push_back("T" + std::to_string(i * 7919 % 30000));
  store.Keep(big, facts);
  PageFacts small;
  small.opened = small.has_line = true;
  small.title = "small\n";
  small.targets = {"big.hpt"};
  const PageStore::PageId after = store.Add("after.hpt");
  store.Keep(after, small);

  EXPECT_EQ(store.KeptOf(big).title, facts.title);
  const std::vector<PageStore::PageId> targets = TargetsOf(store, big);
  ASSERT_EQ(targets.size(), facts.targets.size());
  for (size_t i = 0; i < targets.size(); i += 997)
    EXPECT_EQ(store.Name(targets[i]), facts.targets[i]);
  EXPECT_EQ(targets[30000], targets[0]);
  EXPECT_NE(targets[1], targets[0]);
  EXPECT_EQ(store.KeptOf(after).title, "small");
  EXPECT_EQ(TargetsOf(store, after), std::vector<PageStore::PageId>{big});
}

}  // namespace
}  // namespace hx
