#include "CrashRecorder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace crash {
namespace {

// Test programs make their file calls from one thread; plain globals will do.
struct Recording {
    bool on = false;
    std::string folder;  // with a trailing slash
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
    std::map<ino_t, int> fileOfInode;  // the files the folder names now
    std::map<int, File> files;         // every file seen, by number
    // Only counts up within a recording, so a removed file's number is not given to another.
    int nextFile = 0;
    Entries entries;  // now
    // The entries as of the folder's last sync; applying `pending` to them in order gives
    // `entries`.
    Entries durable;
    std::vector<EntryChange> pending;
    std::vector<Point> points;
};

Recording recording;
std::map<std::pair<std::uint64_t, std::uint64_t>, File> standIns;

bool IsLockFile(const std::string& name) {
    const std::string suffix = ".lock";
    // The size test comes first: for a shorter name the subtraction would wrap round and compare
    // would throw.
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::int64_t ModifiedOf(const struct stat& status) {
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

std::string ReadAll(const std::string& path) {
    std::string bytes;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof(buffer));
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return bytes;
}

// Reads the folder again: its entries, and the bytes of every file in it.
// A change of entries since the last look is one step the disk may lack.
void Refresh() {
    Entries now;
    std::map<ino_t, int> fileOfInode;
    DIR* listing = opendir(recording.folder.c_str());
    if (!listing) return;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || IsLockFile(name)) continue;
        const std::string path = recording.folder + name;
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        // An inode the folder no longer named at the last look is a new file,
        // even should the system have given a removed file's number again.
        const auto known = recording.fileOfInode.find(status.st_ino);
        const bool isNew = known == recording.fileOfInode.end();
        int number = 0;
        if (!isNew) {
            // A renamed file keeps its inode and so its number, and with it its durable bytes.
            number = known->second;
        } else if (fileOfInode.count(status.st_ino)) {
            number = fileOfInode[status.st_ino];  // a second name of a new file
        } else {
            number = recording.nextFile++;
        }
        fileOfInode[status.st_ino] = number;
        now[name] = number;
        File& file = recording.files[number];
        file.device = status.st_dev;
        file.inode = status.st_ino;
        file.current = Version{ReadAll(path), ModifiedOf(status)};
        // A new file holds nothing on the disk until it is synced.
        if (isNew) file.durable = Version{std::string(), file.current.modified};
    }
    closedir(listing);

    // With a as file 1 and b as file 2, renaming a to b gives {a: kGone, b: 1}, a single step.
    EntryChange change;
    for (const auto& [name, number] : recording.entries) {
        const auto found = now.find(name);
        if (found == now.end()) change[name] = kGone;
    }
    for (const auto& [name, number] : now) {
        const auto found = recording.entries.find(name);
        if (found == recording.entries.end() || found->second != number) change[name] = number;
    }
    if (!change.empty()) recording.pending.push_back(change);
    recording.entries = std::move(now);
    recording.fileOfInode = std::move(fileOfInode);
}

void Add(const std::vector<int>& numbers, std::map<int, File>& files) {
    for (const int number : numbers) {
        if (number != kGone) files[number] = recording.files.at(number);
    }
}

bool SameState(const Point& a, const Point& b) {
    return a.durable == b.durable && a.pending == b.pending && a.files == b.files;
}

void Push(const char* call) {
    Point point;
    point.call = call;
    point.durable = recording.durable;
    point.pending = recording.pending;
    // Files named only by the durable entries or by an earlier pending change count too: a removed
    // file can come back after a crash, so its bytes must be in the point.
    std::vector<int> numbers;
    for (const auto& [name, number] : recording.durable) numbers.push_back(number);
    for (const EntryChange& change : recording.pending) {
        for (const auto& [name, number] : change) numbers.push_back(number);
    }
    Add(numbers, point.files);
    // The call's name is not compared, so a repeated state keeps the name of the call that first
    // led to it, and Now() stays put.
    if (!recording.points.empty() && SameState(recording.points.back(), point)) return;
    recording.points.push_back(std::move(point));
}

}  // namespace

void Start(const std::string& folder) {
    recording = Recording{};
    recording.folder = folder.back() == '/' ? folder : folder + "/";
    struct stat status;
    if (stat(recording.folder.c_str(), &status) != 0) return;
    recording.folderDevice = status.st_dev;
    recording.folderInode = status.st_ino;
    recording.on = true;
    // This look finds every file new, with empty durable bytes and its entry pending; the lines
    // below turn that into a settled start.
    Refresh();
    // What was there before is on the disk.
    for (auto& [number, file] : recording.files) file.durable = file.current;
    recording.durable = recording.entries;
    recording.pending.clear();
    Push("start");
}

void Stop() {
    // The points stay readable until the next Start.
    recording.on = false;
}

const std::vector<Point>& Points() {
    return recording.points;
}

std::size_t Now() {
    return recording.points.empty() ? 0 : recording.points.size() - 1;
}

void Changed(const char* call) {
    if (!recording.on) return;
    Refresh();
    Push(call);
}

void Synced(const char* call, FILE* stream) {
    if (!recording.on) return;
    // This look must come before the copy below, or the durable version would lack what was
    // written since the last one.
    Refresh();
    struct stat status;
    if (fstat(fileno(stream), &status) == 0 && status.st_dev == recording.folderDevice) {
        const auto found = recording.fileOfInode.find(status.st_ino);
        if (found != recording.fileOfInode.end()) {
            File& file = recording.files[found->second];
            file.durable = file.current;
        }
    }
    Push(call);
}

void FolderSynced(const std::string& name) {
    if (!recording.on) return;
    Refresh();
    const std::size_t slash = name.rfind('/');
    // "/tmp/x/Student.dat" gives "/tmp/x/"; a bare name means the working directory.
    const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash + 1);
    struct stat status;
    // Matching by device and inode lets another spelling of the same path count as the recorded
    // folder.
    if (stat(folder.c_str(), &status) == 0 && status.st_dev == recording.folderDevice &&
        status.st_ino == recording.folderInode) {
        // Only names become durable here; a file not synced itself keeps its old durable bytes.
        recording.durable = recording.entries;
        recording.pending.clear();
    }
    Push("SyncDirectoryOf");
}

void StandIn(std::uint64_t device, std::uint64_t inode, const File& recorded) {
    standIns[{device, inode}] = recorded;
}

void ForgetStandIns() {
    standIns.clear();
}

void Translate(FileStamp& stamp) {
    if (!stamp.exists) return;
    const auto found = standIns.find({stamp.device, stamp.file});
    if (found == standIns.end()) return;
    stamp.device = found->second.device;
    stamp.file = found->second.inode;
}

}  // namespace crash
