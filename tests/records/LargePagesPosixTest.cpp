// The index of a large table asks for large pages: in small ones nearly
// every probe would miss the processor's cache of address translations. The
// slots, read in order, take small pages, which a fresh program on a virtual
// machine gets seconds sooner.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "CStudent.h"

namespace {

// The mappings of this process that carry the large-page advice, by their
// start, with their size.
std::map<std::uintptr_t, std::uintptr_t> AdvisedLarge() {
    std::map<std::uintptr_t, std::uintptr_t> advised;
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
    while (std::getline(maps, line)) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> start >> dash >> end && dash == '-') {
            from = start;
            to = end;
        } else if (line.rfind("VmFlags:", 0) == 0 &&
                   (line + ' ').find(" hg ") != std::string::npos) {
            advised[from] = to - from;
        }
    }
    return advised;
}

bool Inside(const std::map<std::uintptr_t, std::uintptr_t>& mappings, const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (const auto& mapping : mappings) {
        if (mapping.first <= at && at < mapping.first + mapping.second) return true;
    }
    return false;
}

bool SystemHasLargePages() {
    return std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled").good();
}

TEST(LargePagesTest, ATableOfManySlotsAsksForThemForItsIndexOnly) {
    if (!SystemHasLargePages()) GTEST_SKIP() << "no transparent huge pages here";
    const auto before = AdvisedLarge();
    const int slots = 1 << 20;  // an index of over 5 MiB; the slots are never touched
    CStudent table(slots);
    const auto after = AdvisedLarge();
    std::uintptr_t added = 0;
    for (const auto& mapping : after) {
        if (before.count(mapping.first) == 0) added += mapping.second;
    }
    EXPECT_GE(added, std::uintptr_t{4} << 20);
    EXPECT_FALSE(Inside(after, table.data + slots / 2));
}

}  // namespace
