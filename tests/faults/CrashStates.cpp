/*
 * Turns one point of a recorded session into the folders a power cut there could leave, and makes
 * them on disk. CrashStatesAt applies the subsets of the pending name changes to the synced
 * entries, then combines, for each distinct result, the contents ChoicesOf gives for the named
 * files. Names and contents vary independently, so a new name may appear on a file whose bytes
 * were not yet synced. Files go by number throughout, so names with the same number share one
 * content. Materialise then writes a single state into a folder that must not hold its names yet.
 */
#include "CrashStates.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

constexpr std::size_t kBlock = 512;
// Enough cuts to meet an entry torn at its start, in its middle and at its end.
constexpr std::size_t kMostCuts = 3;
// Changes not yet synced in the folder; the journal and the save sync theirs
// within a few calls, so more means the recording went wrong.
constexpr std::size_t kMostPending = 12;

// An empty label marks a file with nothing unsynced; CrashStatesAt leaves such a file out of the
// description.
struct Choice {
    crash::Version version;
    std::string label;
};

// What a file can hold after the crash.
std::vector<Choice> ChoicesOf(const crash::File& file) {
    const std::string& old = file.durable.bytes;
    const std::string& now = file.current.bytes;
    if (file.current == file.durable) return {{file.current, ""}};
    std::vector<Choice> choices{{file.durable, "synced"}, {file.current, "written"}};

    // A tear inside the common beginning would only give the old bytes again, so cuts start at the
    // first block boundary past it: with 600 equal bytes the first cut is at 1024.
    std::size_t same = 0;
    while (same < old.size() && same < now.size() && old[same] == now[same]) ++same;
    const std::size_t end = std::max(old.size(), now.size());
    std::vector<std::size_t> cuts;
    for (std::size_t cut = (same / kBlock + 1) * kBlock; cut < end; cut += kBlock) {
        cuts.push_back(cut);
    }
    // The first, middle and last cut stay: of five, those at indexes 0, 2 and 4.
    if (cuts.size() > kMostCuts) cuts = {cuts.front(), cuts[cuts.size() / 2], cuts.back()};
    for (const std::size_t cut : cuts) {
        // The new bytes up to the cut, the old ones after it.
        std::string torn = now.substr(0, std::min(cut, now.size()));
        if (old.size() > cut) torn += old.substr(cut);
        choices.push_back({{torn, file.current.modified}, "torn at " + std::to_string(cut)});
        // The length as written, the blocks after the cut never written.
        if (now.size() > cut) {
            choices.push_back(
                {{now.substr(0, cut) + std::string(now.size() - cut, '\0'), file.current.modified},
                 "zero after " + std::to_string(cut)});
        }
    }
    // The length grew, none of the new blocks came.
    if (now.size() > old.size()) {
        std::string grown = old + std::string(now.size() - old.size(), '\0');
        choices.push_back({{grown, file.current.modified}, "grown with zeros"});
    }
    // Without two choices of the same bytes.
    std::vector<Choice> distinct;
    // The earlier choice wins, so a torn version equal to the synced or written bytes adds no
    // state.
    for (Choice& choice : choices) {
        const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const Choice& other) {
            return other.version.bytes == choice.version.bytes;
        });
        if (!seen) distinct.push_back(std::move(choice));
    }
    return distinct;
}

std::string Describe(const crash::EntryChange& change) {
    std::string text;
    for (const auto& [name, number] : change) {
        if (!text.empty()) text += " and ";
        text +=
            number == crash::kGone ? name + " removed" : name + " -> #" + std::to_string(number);
    }
    return text;
}

}  // namespace

std::vector<CrashState> CrashStatesAt(const crash::Point& point) {
    if (point.pending.size() > kMostPending) {
        throw std::runtime_error("too many changes not synced in the folder at " + point.call);
    }
    // Each subset of the pending changes, applied in order to the synced entries.
    std::vector<std::pair<crash::Entries, std::string>> folders;
    std::set<crash::Entries> seen;
    // Bit i of `kept` says whether pending change i reached the disk. With two pending, kept = 2
    // loses the first and applies the second. The subsets double with each change, 4096 at twelve,
    // hence the limit above.
    for (std::size_t kept = 0; kept < (std::size_t{1} << point.pending.size()); ++kept) {
        crash::Entries entries = point.durable;
        std::string lost;
        for (std::size_t i = 0; i < point.pending.size(); ++i) {
            if (!(kept & (std::size_t{1} << i))) {
                lost += (lost.empty() ? "" : "; ") + Describe(point.pending[i]);
                continue;
            }
            // A change that touches several names is applied whole or lost whole.
            for (const auto& [name, number] : point.pending[i]) {
                if (number == crash::kGone) {
                    entries.erase(name);
                } else {
                    entries[name] = number;
                }
            }
        }
        // Different subsets can end in the same entries, as when a name is made and then removed;
        // the first one met gives the description.
        if (seen.insert(entries).second) {
            folders.emplace_back(entries, lost.empty() ? "" : "undone: " + lost);
        }
    }

    std::vector<CrashState> states;
    for (const auto& [entries, lost] : folders) {
        // Every combination of what each named file holds.
        std::vector<std::pair<int, std::vector<Choice>>> files;
        for (const auto& [name, number] : entries) {
            // Two names of one file must not choose different contents, so each number is listed
            // once.
            const bool listed = std::any_of(files.begin(), files.end(),
                                            [&](const auto& file) { return file.first == number; });
            if (!listed) files.emplace_back(number, ChoicesOf(point.files.at(number)));
        }
        std::vector<std::size_t> pick(files.size(), 0);
        for (;;) {
            CrashState state;
            state.entries = entries;
            state.description = lost;
            for (std::size_t i = 0; i < files.size(); ++i) {
                const Choice& choice = files[i].second[pick[i]];
                state.contents[files[i].first] = choice.version;
                if (choice.label.empty()) continue;
                for (const auto& [name, number] : entries) {
                    if (number == files[i].first) {
                        state.description +=
                            (state.description.empty() ? "" : "; ") + name + " " + choice.label;
                    }
                }
            }
            states.push_back(std::move(state));
            // Counts up like an odometer: a file past its last choice goes back to 0 and the next
            // one advances. Files with 2 and 3 choices give 6 states; a folder with no files still
            // gives one, empty.
            std::size_t i = 0;
            while (i < files.size() && ++pick[i] == files[i].second.size()) pick[i++] = 0;
            if (i == files.size()) break;
        }
    }
    return states;
}

void Materialise(const CrashState& state, const crash::Point& point, const std::string& folder) {
    std::map<int, std::string> made;
    for (const auto& [name, number] : state.entries) {
        const std::string path = folder + "/" + name;
        const auto first = made.find(number);
        // A further name of a file already made becomes a hard link, so both names reach the same
        // file as they did in the recording.
        if (first != made.end()) {
            if (link(first->second.c_str(), path.c_str()) != 0) {
                throw std::runtime_error("cannot link " + path);
            }
            continue;
        }
        const crash::Version& version = state.contents.at(number);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) throw std::runtime_error("cannot make " + path);
        const bool written =
            version.bytes.empty() || write(fd, version.bytes.data(), version.bytes.size()) ==
                                         static_cast<ssize_t>(version.bytes.size());
        // Set after the write, which would itself change the modification time. `modified` is in
        // nanoseconds, so 1500000000 becomes 1 s and 500000000 ns; the access time is left as it
        // is.
        const timespec times[2] = {{0, UTIME_OMIT},
                                   {static_cast<time_t>(version.modified / 1000000000),
                                    static_cast<long>(version.modified % 1000000000)}};
        struct stat status;
        const bool stamped = futimens(fd, times) == 0 && fstat(fd, &status) == 0;
        close(fd);
        if (!written || !stamped) throw std::runtime_error("cannot write " + path);
        // The new file has a device and inode of its own, so they are registered with the recorded
        // file it represents. The test calls ForgetStandIns before the folder is removed.
        crash::StandIn(status.st_dev, status.st_ino, point.files.at(number));
        made[number] = path;
    }
}
