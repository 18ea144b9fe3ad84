#include "study/shard.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cerrno>
#include <fstream>
#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/data_file.h"
#include "io/csv.h"
#include "core/printable.h"
#include "io/safe_file.h"
#include "study/sweep.h"

namespace kalvo {

namespace {

constexpr int64_t kMaxShards = 1000000;
constexpr size_t kChunk = 1 << 20;

bool parseWhole(std::string_view s, int64_t& v) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

std::string hex(uint64_t h) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
  return buf;
}

// What a part says of itself, and where its rows lie in the file.
struct Part {
  enum Closing { End, Stopped, None };
  std::filesystem::path path;
  Shard shard;
  int64_t first = 0, count = 0, total = 0;
  uint64_t plan = 0;
  std::string heading;
  Closing closing = End;
  uint64_t rowsStart = 0, rowsEnd = 0;  // byte offsets of the rows (None: of its whole rows)
  int64_t rows = 0, dataBytes = 0;
  int64_t dataEnd = 0;  // Stopped: where its data ends in kalvo.dat
  uint64_t csvHash = 0, dataHash = 0;
};

using Cancelled = std::function<bool()>;

bool stopped(const Cancelled& cancelled) { return cancelled && cancelled(); }

// FNV-1a of the bytes [from, to) of a file, read in chunks; nothing when unreadable
// or stopped.
std::optional<uint64_t> hashRange(const std::filesystem::path& p, uint64_t from, uint64_t to,
                                  const Cancelled& cancelled) {
  std::ifstream in(p, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  std::string buf(kChunk, '\0');
  uint64_t h = kFnvStart;
  for (uint64_t left = to - from; left > 0;) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(left, kChunk));
    if (stopped(cancelled) || !in.read(buf.data(), static_cast<std::streamsize>(n))) return std::nullopt;
    h = fnv1a(std::string_view(buf.data(), n), h);
    left -= n;
  }
  return h;
}

bool copyRange(const std::filesystem::path& p, uint64_t from, uint64_t to, SafeFile& out, const Cancelled& cancelled) {
  std::ifstream in(p, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  std::string buf(kChunk, '\0');
  for (uint64_t left = to - from; left > 0;) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(left, kChunk));
    if (stopped(cancelled) || !in.read(buf.data(), static_cast<std::streamsize>(n)) ||
        !out.write(std::string_view(buf.data(), n)))
      return false;
    left -= n;
  }
  return true;
}

// A line of at most kMaxLine bytes (the shard line and the heading are short);
// false at the end of the file or for a longer line.
constexpr size_t kMaxLine = 1 << 16;
bool shortLine(std::istream& in, std::string& line) {
  line.clear();
  for (char c; line.size() <= kMaxLine && in.get(c);) {
    if (c == '\n') {
      if (line.ends_with('\r')) line.pop_back();
      return true;
    }
    line += c;
  }
  return false;
}

// The whole rows of a part that has no closing line, and where the last one ends:
// a row ends with a line end outside quotes (a quoted cell may hold line ends).
std::optional<std::pair<int64_t, uint64_t>> countRows(const std::filesystem::path& p, uint64_t from, uint64_t to,
                                                      const Cancelled& cancelled) {
  std::ifstream in(p, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  std::string buf(kChunk, '\0');
  int64_t rows = 0;
  uint64_t rowEnd = from, at = from;
  bool quoted = false;
  for (uint64_t left = to - from; left > 0;) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(left, kChunk));
    if (stopped(cancelled) || !in.read(buf.data(), static_cast<std::streamsize>(n))) return std::nullopt;
    for (size_t i = 0; i < n; ++i, ++at) {
      if (buf[i] == '"') quoted = !quoted;
      if (buf[i] == '\n' && !quoted) {
        ++rows;
        rowEnd = at + 1;
      }
    }
    left -= n;
  }
  return std::pair{rows, rowEnd};
}

std::optional<Part> readFrame(const std::filesystem::path& p, std::string& why, const Cancelled& cancelled) {
  std::string name = printable(p.string());
  // A FIFO or a device is refused before it is opened: opening a FIFO waits for
  // a writer, reading a device may never end.
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    why = name + ": cannot be read (not a file)";
    return std::nullopt;
  }
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    why = name + ": cannot be read";
    return std::nullopt;
  }
  Part part;
  part.path = p;
  std::string start;
  bool framed = shortLine(in, start) && shortLine(in, part.heading);
  unsigned long long count = 0, first = 0, total = 0, plan = 0;
  long long k = 0, n = 0;
  int used = 0;
  if (std::sscanf(start.c_str(), "#kalvo-batch shard %lld/%lld: %llu combinations from %llu of %llu, plan %16llx%n", &k,
                  &n, &count, &first, &total, &plan, &used) != 6 ||
      used != static_cast<int>(start.size()) || !framed) {
    why = name + ": not a part of a sharded study (no shard line at its start)";
    return std::nullopt;
  }
  // Numbers no shard line of ours holds are refused here, so that the arithmetic
  // on them (shardRange, a study's n shards) stays within its bounds.
  if (n < 1 || n > kMaxShards || k < 0 || k >= n || total > static_cast<unsigned long long>(kMaxCombinations) ||
      first > total || count > total) {
    why = name + ": its shard line does not add up";
    return std::nullopt;
  }
  part.shard = {k, n};
  part.first = static_cast<int64_t>(first);
  part.count = static_cast<int64_t>(count);
  part.total = static_cast<int64_t>(total);
  part.plan = plan;
  part.rowsStart = static_cast<uint64_t>(in.tellg());
  // The end line is the file's last line.
  uint64_t size = std::filesystem::file_size(p);
  uint64_t tail = std::min<uint64_t>(size - part.rowsStart, 256);
  std::string end(static_cast<size_t>(tail), '\0');
  in.seekg(static_cast<std::streamoff>(size - tail));
  in.read(end.data(), static_cast<std::streamsize>(tail));
  unsigned long long rows = 0, csv = 0, bytes = 0, data = 0, dataEnd = 0;
  // The closing line is the file's last line, after a line end of a row.
  auto closing = [&](bool stoppedLine) {
    auto at = end.rfind(stoppedLine ? "#kalvo-batch shard stopped: " : "#kalvo-batch shard end: ");
    if (at == std::string::npos || (at > 0 && end[at - 1] != '\n')) return false;
    used = 0;
    const char* line = end.c_str() + at;
    bool read =
        stoppedLine
            ? std::sscanf(line,
                          "#kalvo-batch shard stopped: %llu rows, csv %16llx, kalvo.dat %llu bytes "
                          "%16llx ending at %llu\r\n%n",
                          &rows, &csv, &bytes, &data, &dataEnd, &used) == 5
            : std::sscanf(line, "#kalvo-batch shard end: %llu rows, csv %16llx, kalvo.dat %llu bytes %16llx\r\n%n",
                          &rows, &csv, &bytes, &data, &used) == 4;
    if (!read || at + static_cast<size_t>(used) != end.size()) return false;
    part.rowsEnd = size - tail + at;
    return true;
  };
  if (closing(false))
    part.closing = Part::End;
  else if (closing(true))
    part.closing = Part::Stopped;
  else {
    part.closing = Part::None;
    auto counted = countRows(p, part.rowsStart, size, cancelled);
    if (!counted) {
      why = name + ": cannot be read";
      return std::nullopt;
    }
    part.rows = counted->first;
    part.rowsEnd = counted->second;
    return part;
  }
  part.rows = static_cast<int64_t>(rows);
  part.csvHash = csv;
  part.dataBytes = static_cast<int64_t>(bytes);
  part.dataHash = data;
  part.dataEnd = static_cast<int64_t>(dataEnd);
  return part;
}

// The part's rows and data are what its end line says.
bool checkContent(const Part& part, std::string& why, const Cancelled& cancelled) {
  std::string name = printable(part.path.string());
  auto csv = hashRange(part.path, part.rowsStart, part.rowsEnd, cancelled);
  if (part.rows != part.count || !csv || *csv != part.csvHash) {
    why = name + ": its rows were changed or cut";
    return false;
  }
  if (part.dataBytes == 0) return true;
  auto data = part.path.parent_path() / "kalvo.dat";
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(data, ec);
  auto hash = ec || size < static_cast<uint64_t>(part.dataBytes)
                  ? std::nullopt
                  : hashRange(data, size - static_cast<uint64_t>(part.dataBytes), size, cancelled);
  if (!hash || *hash != part.dataHash) {
    why = printable(data.string()) + ": does not end in the data of shard " + std::to_string(part.shard.k) + "/" +
          std::to_string(part.shard.n) + " (" + std::to_string(part.dataBytes) + " bytes)";
    return false;
  }
  return true;
}

// A stopped part's rows and data are what its stopped line says: it can be run on.
bool checkStopped(const Part& part, const std::filesystem::path& dataFile, const Cancelled& cancelled) {
  auto csv = hashRange(part.path, part.rowsStart, part.rowsEnd, cancelled);
  if (part.rows >= part.count || !csv || *csv != part.csvHash) return false;
  if (part.dataBytes == 0) return true;
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(dataFile, ec);
  auto end = static_cast<uint64_t>(part.dataEnd), bytes = static_cast<uint64_t>(part.dataBytes);
  if (ec || size < end || end < bytes) return false;
  auto hash = hashRange(dataFile, end - bytes, end, cancelled);
  return hash && *hash == part.dataHash;
}

// Whether two parts belong to the same study and split.
bool sameStudy(const Part& a, const Part& b) {
  return a.plan == b.plan && a.shard.n == b.shard.n && a.total == b.total && a.heading == b.heading;
}

bool addsUp(const Part& p) {
  ShardRange r = shardRange(p.shard, p.total);
  return p.shard.k >= 0 && p.shard.k < p.shard.n && r.first == p.first && r.count == p.count;
}

// Same study, each shard at most once; ordered by shard, the missing ones in missing.
std::optional<std::vector<Part>> checkSet(std::vector<Part> parts, std::vector<int64_t>& missing, std::string& why) {
  const Part& a = parts.front();
  std::map<int64_t, const Part*> byShard;
  for (const Part& p : parts) {
    if (!sameStudy(p, a)) {
      why = printable(p.path.string()) + ": belongs to another study than " + printable(a.path.string());
      return std::nullopt;
    }
    if (!addsUp(p)) {
      why = printable(p.path.string()) + ": its shard line does not add up";
      return std::nullopt;
    }
    auto [it, added] = byShard.emplace(p.shard.k, &p);
    if (!added) {
      why = "shard " + std::to_string(p.shard.k) + "/" + std::to_string(p.shard.n) +
            " is given twice: " + printable(it->second->path.string()) + " and " + printable(p.path.string());
      return std::nullopt;
    }
  }
  for (int64_t k = 0; k < a.shard.n; ++k)
    if (!byShard.count(k)) missing.push_back(k);
  std::vector<Part> ordered;
  for (auto& [k, p] : byShard) ordered.push_back(*p);
  return ordered;
}

// The state of a part that is not whole, as far as its frame tells.
ShardState notWholeState(const Part& p, const Cancelled& cancelled) {
  ShardState s;
  s.k = p.shard.k;
  s.kind = p.closing == Part::Stopped ? ShardState::Stopped : ShardState::Unended;
  s.rows = p.rows;
  s.count = p.count;
  s.file = p.path;
  s.resumable = p.closing == Part::Stopped && checkStopped(p, p.path.parent_path() / "kalvo.dat", cancelled);
  return s;
}

// Shards named one by one in a line; the rest are counted.
constexpr size_t kNamedShards = 8;

// The shards that are not whole, all in one line, and how to run them again.
std::string notWholeLine(const std::vector<ShardState>& shards, int64_t n, const std::filesystem::path& studyDir) {
  std::string line = std::to_string(shards.size()) + " of " + std::to_string(n) +
                     (shards.size() == 1 ? " shards is not whole: " : " shards are not whole: ");
  std::vector<int64_t> list;
  for (size_t i = 0; i < shards.size(); ++i) {
    list.push_back(shards[i].k);
    if (i < kNamedShards) line += (i ? ", " : "") + describeShard(shards[i], n);
  }
  if (shards.size() > kNamedShards) line += " and " + std::to_string(shards.size() - kNamedShards) + " more";
  if (auto again = rerunCommand(studyDir, shardList(list)))
    return line + "; run them again, then merge again: " + *again;
  return line +
         "; run them again (kalvo-batch --shard K/N with the study's arguments, --resume PART for one that "
         "stopped), then merge again";
}

// The study folder of the scripts' layout, DIR/part-K/rows.csv, that a part lies in.
std::filesystem::path studyFolderOf(const std::filesystem::path& part) {
  auto folder = part.parent_path();
  if (!folder.filename().string().starts_with("part-")) return {};
  auto dir = folder.parent_path();
  return dir.empty() ? std::filesystem::path(".") : dir;
}

// ---- the merge's data, all or nothing ----
//
// The merged data goes to the end of the data file while the merge holds it for
// itself (DataFileHold). Before the first byte, the merge notes in the journal
// beside it (.kalvo.dat-merged, one line "KEY START BYTES" per merged study,
// saved whole) where its data begins; KEY names the study's data (its plan and
// every part's data checksum). The entry stays after the merge, so that any
// later merge of the same study finds its data by it:
// - the file holds BYTES bytes from START and they are the parts' data (each
//   part's checksum): the data is there already, whatever stopped the merge
//   before (killed before or after OUT was saved): only OUT is written;
// - the file ends inside them and what it holds from START is where the parts'
//   data begins: a merge was stopped while appending: that part is cut off and
//   the data appended anew;
// - anything else (the file was emptied or replaced since): the entry is stale,
//   and the data is appended as by a first merge.
// A merge that fails cuts the data file back to START, only what it appended
// itself: no one else can write while it holds the file.

constexpr const char* kJournalName = ".kalvo.dat-merged";

struct JournalEntry {
  uint64_t key = 0;
  int64_t start = 0, bytes = 0;
};

std::filesystem::path journalOf(const std::filesystem::path& dataFile) {
  return (dataFile.parent_path().empty() ? std::filesystem::path(".") : dataFile.parent_path()) / kJournalName;
}

std::vector<JournalEntry> readJournal(const std::filesystem::path& file) {
  std::vector<JournalEntry> entries;
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > (1 << 24)) return entries;
  std::ifstream in(file);
  unsigned long long key = 0;
  long long start = 0, bytes = 0;
  for (std::string line; std::getline(in, line);)
    if (std::sscanf(line.c_str(), "%16llx %lld %lld", &key, &start, &bytes) == 3 && start >= 0 && bytes > 0)
      entries.push_back({key, start, bytes});
  return entries;
}

bool writeJournal(const std::filesystem::path& file, const std::vector<JournalEntry>& entries) {
  std::string text;
  for (const auto& e : entries)
    text += hex(e.key) + " " + std::to_string(e.start) + " " + std::to_string(e.bytes) + "\n";
  if (entries.empty()) return ::unlink(file.c_str()) == 0 || errno == ENOENT;
  return saveFile(file, text);
}

uint64_t dataKey(const std::vector<Part>& parts) {
  std::string id = hex(parts.front().plan);
  for (const Part& p : parts) id += " " + std::to_string(p.dataBytes) + ":" + hex(p.dataHash);
  return fnv1a(id);
}

// Whether the data file holds, from `at` on, the first `length` bytes of the
// parts' data (their data in shard order).
bool holdsDataPrefix(int fd, off_t at, int64_t length, const std::vector<Part>& parts, const Cancelled& cancelled) {
  std::string ours(kChunk, '\0'), theirs(kChunk, '\0');
  for (const Part& p : parts) {
    if (length <= 0) break;
    if (p.dataBytes == 0) continue;
    const auto file = p.path.parent_path() / "kalvo.dat";
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(std::filesystem::file_size(file) - static_cast<uint64_t>(p.dataBytes)));
    for (int64_t left = std::min(p.dataBytes, length); left > 0;) {
      const size_t n = static_cast<size_t>(std::min<int64_t>(left, kChunk));
      if (stopped(cancelled) || !in.read(ours.data(), static_cast<std::streamsize>(n)) ||
          ::pread(fd, theirs.data(), n, at) != static_cast<ssize_t>(n) || ours.compare(0, n, theirs, 0, n) != 0)
        return false;
      at += static_cast<off_t>(n);
      left -= static_cast<int64_t>(n);
      length -= static_cast<int64_t>(n);
    }
  }
  return true;
}

// Cuts the data file back to `start`, what this merge appended (at most up to
// `end`), and takes its entry out of the journal.
void takeBack(int fd, const std::filesystem::path& journal, const std::vector<JournalEntry>& entries, off_t start,
              off_t end) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size >= start && st.st_size <= end && ::ftruncate(fd, start) != 0) {
    /* best effort: the merge has failed all the same */
  }
  (void)writeJournal(journal, entries);
}

void reached(std::string_view point) {
  if (mergeFaultPoint()) mergeFaultPoint()(point);
}

// The merged data of the parts at the end of the data file held, after the
// journal says where it begins. What the merge did, for the rest of it.
struct Appended {
  bool ok = false;
  bool already = false;  // the data was there from an earlier merge of the study
  off_t start = -1;      // where the study's data begins
};

Appended appendData(const std::vector<Part>& parts, DataFileHold& hold, const Cancelled& cancelled) {
  Appended done;
  int64_t bytes = 0;
  for (const Part& p : parts) bytes += p.dataBytes;
  const auto journal = journalOf(hold.path());
  auto entries = readJournal(journal);
  const uint64_t key = dataKey(parts);
  const int fd = hold.fd();
  struct stat st {};
  if (::fstat(fd, &st) != 0) return done;
  off_t start = -1;
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->key != key) {
      ++it;
      continue;
    }
    const off_t at = static_cast<off_t>(it->start);
    if (it->bytes == bytes && st.st_size >= at + bytes && holdsDataPrefix(fd, at, bytes, parts, cancelled)) {
      done.ok = done.already = true;
      done.start = at;
      return done;
    }
    if (it->bytes == bytes && st.st_size >= at && st.st_size < at + bytes &&
        holdsDataPrefix(fd, at, st.st_size - at, parts, cancelled))
      start = at;  // stopped while appending: run on from its start
    it = entries.erase(it);
  }
  if (stopped(cancelled)) return done;
  if (start >= 0) {
    if (::ftruncate(fd, start) != 0) return done;
  } else if ((start = CutTornTail(fd, hold.path())) < 0) {
    return done;
  }
  entries.push_back({key, static_cast<int64_t>(start), bytes});
  if (!writeJournal(journal, entries)) return done;
  reached("journal");
  bool ok = true;
  std::string buf(kChunk, '\0');
  for (const Part& p : parts) {
    if (!ok || p.dataBytes == 0) continue;
    auto file = p.path.parent_path() / "kalvo.dat";
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(std::filesystem::file_size(file) - static_cast<uint64_t>(p.dataBytes)));
    for (int64_t left = p.dataBytes; ok && left > 0;) {
      size_t n = static_cast<size_t>(std::min<int64_t>(left, kChunk));
      ok = !stopped(cancelled) && in.read(buf.data(), static_cast<std::streamsize>(n)) &&
           WriteWhole(fd, std::string_view(buf.data(), n));
      left -= static_cast<int64_t>(n);
      if (ok) reached("chunk");
    }
  }
  done.start = start;
  if (!ok) {
    entries.pop_back();
    takeBack(fd, journal, entries, start, start + static_cast<off_t>(bytes));
    return done;
  }
  reached("data");
  done.ok = true;
  return done;
}

// out must be a file that the merge may replace: a regular file or none yet (or
// "-", standard output), and none of its inputs: the parts, their data, the data
// file (checked before anything is read or written).
std::optional<std::string> checkOut(const std::filesystem::path& out, const std::vector<std::filesystem::path>& parts,
                                    const std::filesystem::path& dataFile) {
  const std::string name = printable(out.string());
  if (isStandardStream(out)) return std::nullopt;
  auto target = followLinks(out);
  struct stat st {};
  if (target.empty()) return name + ": cannot be written";
  if (::stat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;  // a new file
    return name + ": cannot be written";
  }
  if (!S_ISREG(st.st_mode)) return name + ": is not a regular file (a folder or a device); give a file name";
  if (overwrittenInput(out, parts)) return name + ": is one of the parts; give another file name";
  if (overwrittenInput(out, {dataFile})) return name + ": is the data file in use; give another file name";
  for (const auto& p : parts)
    if (overwrittenInput(out, {p.parent_path() / "kalvo.dat"}))
      return name + ": is the data of the part " + printable(p.string()) + "; give another file name";
  return std::nullopt;
}

}  // namespace

std::optional<Shard> parseShard(const std::string& text, std::string& why) {
  auto slash = text.find('/');
  int64_t k = 0, n = 0;
  if (slash == std::string::npos || !parseWhole(std::string_view(text).substr(0, slash), k) ||
      !parseWhole(std::string_view(text).substr(slash + 1), n) || n < 1 || n > kMaxShards || k < 0 || k >= n) {
    why = "--shard '" + text + "': expected K/N with 0 <= K < N <= 1000000";
    return std::nullopt;
  }
  return Shard{k, n};
}

ShardRange shardRange(Shard s, int64_t total) {
  // total·k/n without overflow: total ≤ 10^9 and k < n ≤ 10^6 stay below 2^63.
  int64_t first = total * s.k / s.n;
  int64_t end = total * (s.k + 1) / s.n;
  return {first, end - first};
}

uint64_t fnv1a(std::string_view bytes, uint64_t h) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string shardStartLine(Shard s, int64_t total, uint64_t plan) {
  ShardRange r = shardRange(s, total);
  return "#kalvo-batch shard " + std::to_string(s.k) + "/" + std::to_string(s.n) + ": " + std::to_string(r.count) +
         " combinations from " + std::to_string(r.first) + " of " + std::to_string(total) + ", plan " + hex(plan) +
         "\r\n";
}

std::string shardEndLine(int64_t rows, uint64_t csvHash, int64_t dataBytes, uint64_t dataHash) {
  return "#kalvo-batch shard end: " + std::to_string(rows) + " rows, csv " + hex(csvHash) + ", kalvo.dat " +
         std::to_string(dataBytes) + " bytes " + hex(dataHash) + "\r\n";
}

std::string shardStoppedLine(int64_t rows, uint64_t csvHash, int64_t dataBytes, uint64_t dataHash, int64_t dataEnd) {
  return "#kalvo-batch shard stopped: " + std::to_string(rows) + " rows, csv " + hex(csvHash) + ", kalvo.dat " +
         std::to_string(dataBytes) + " bytes " + hex(dataHash) + " ending at " + std::to_string(dataEnd) + "\r\n";
}

std::string shardList(const std::vector<int64_t>& shards) {
  std::string list;
  for (size_t i = 0; i < shards.size();) {
    size_t j = i;
    while (j + 1 < shards.size() && shards[j + 1] == shards[j] + 1) ++j;
    if (!list.empty()) list += ",";
    list += std::to_string(shards[i]);
    if (j >= i + 2)
      list += "-" + std::to_string(shards[j]);
    else if (j == i + 1)
      list += "," + std::to_string(shards[j]);
    i = j + 1;
  }
  return list;
}

std::optional<std::string> rerunCommand(const std::filesystem::path& dir, const std::string& list) {
  if (dir.empty()) return std::nullopt;
  const auto file = dir / "rerun";
  struct stat st {};
  // A short regular file only: a FIFO would wait for a writer.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > static_cast<off_t>(kMaxLine))
    return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string command;
  if (!shortLine(in, command) || command.empty()) return std::nullopt;
  for (size_t at = 0; (at = command.find("{}", at)) != std::string::npos; at += list.size())
    command.replace(at, 2, list);
  return command;
}

std::string describeShard(const ShardState& s, int64_t n) {
  const std::string shard = "shard " + std::to_string(s.k) + "/" + std::to_string(n);
  const std::string file = printable(s.file.string());
  const std::string rows = std::to_string(s.rows) + " of " + std::to_string(s.count) + " rows";
  switch (s.kind) {
    case ShardState::Whole:
      return shard + " is whole (" + std::to_string(s.rows) + " rows)";
    case ShardState::Missing:
      return shard + " is missing" + (s.file.empty() ? "" : " (" + file + " is empty)");
    case ShardState::Stopped:
      return shard + " is incomplete (" + file + ": stopped after " + rows +
             (s.resumable ? ", can be resumed)" : ", its rows or data changed since: to be run again from its start)");
    case ShardState::Unended:
      return shard + " is incomplete (" + file + ": " + rows + ", no end line: to be run again from its start)";
    case ShardState::Unusable:
      break;
  }
  return shard + " cannot be used (" + s.why + ")";
}

std::optional<StudyState> studyState(const std::filesystem::path& dir, std::string& why,
                                     const std::function<bool()>& cancelled) {
  const std::string name = printable(dir.string());
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    why = name + ": not a folder";
    return std::nullopt;
  }
  // The part-K folders by K, each with its rows.csv or the reason it has none.
  std::map<int64_t, std::filesystem::path> folders;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string folder = entry.path().filename().string();
    int64_t k = 0;
    if (folder.starts_with("part-") && parseWhole(std::string_view(folder).substr(5), k) && k >= 0 &&
        entry.is_directory(ec))
      folders.emplace(k, entry.path() / "rows.csv");
  }
  if (ec) {
    why = name + ": cannot be read";
    return std::nullopt;
  }
  std::vector<Part> parts;
  std::map<int64_t, ShardState> byShard;
  for (const auto& [k, file] : folders) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) continue;  // a folder made, its shard not yet started
    ShardState s;
    s.k = k;
    s.file = file;
    if (S_ISREG(st.st_mode) && st.st_size == 0) {
      byShard.emplace(k, s);  // missing, its file empty
      continue;
    }
    auto part = readFrame(file, why, cancelled);
    if (stopped(cancelled)) {
      why = "interrupted";
      return std::nullopt;
    }
    if (!part) {
      s.kind = ShardState::Unusable;
      s.why = why;
      byShard.emplace(k, s);
      continue;
    }
    parts.push_back(std::move(*part));
  }
  if (parts.empty()) {
    why = name + ": no part of a sharded study in it (part-K/rows.csv)";
    return std::nullopt;
  }
  const Part& a = parts.front();
  StudyState study;
  study.n = a.shard.n;
  std::map<int64_t, ShardState> framed;
  for (const Part& p : parts) {
    ShardState s;
    s.k = p.shard.k;
    s.file = p.path;
    s.rows = p.rows;
    s.count = p.count;
    if (!sameStudy(p, a) || !addsUp(p)) {
      // Its folder stands for it: the shard it names may be of another split.
      s.k = std::stoll(p.path.parent_path().filename().string().substr(5));
      s.kind = ShardState::Unusable;
      s.why = !sameStudy(p, a)
                  ? printable(p.path.string()) + ": belongs to another study than " + printable(a.path.string())
                  : printable(p.path.string()) + ": its shard line does not add up";
      byShard[s.k] = s;
      continue;
    }
    if (framed.count(s.k)) {
      s.k = std::stoll(p.path.parent_path().filename().string().substr(5));
      s.kind = ShardState::Unusable;
      s.why = printable(p.path.string()) + ": holds shard " + std::to_string(p.shard.k) + "/" +
              std::to_string(p.shard.n) + ", which " + printable(framed[p.shard.k].file.string()) + " holds as well";
      byShard[s.k] = s;
      continue;
    }
    if (p.closing == Part::End) {
      s.kind = ShardState::Whole;
      if (!checkContent(p, why, cancelled)) {
        s.kind = ShardState::Unusable;
        s.why = why;
      }
    } else {
      s = notWholeState(p, cancelled);
    }
    if (stopped(cancelled)) {
      why = "interrupted";
      return std::nullopt;
    }
    framed[s.k] = s;
  }
  // A part's own shard line decides its shard over the folder it lies in.
  for (auto& [k, s] : framed) byShard[k] = s;
  for (int64_t k = 0; k < study.n; ++k) {
    auto it = byShard.find(k);
    ShardState s;
    if (it != byShard.end()) s = it->second;
    s.k = k;
    if (s.count == 0) s.count = shardRange(Shard{k, study.n}, a.total).count;
    study.shards.push_back(s);
  }
  return study;
}

std::optional<ResumePoint> resumePoint(const std::filesystem::path& file, const std::filesystem::path& dataFile,
                                       Shard s, int64_t total, uint64_t plan, const std::string& heading,
                                       std::string& why) {
  const std::string name = printable(file.string());
  auto part = readFrame(file, why, {});
  if (!part) return std::nullopt;
  if (part->plan != plan || part->total != total || part->heading != heading || part->shard.n != s.n ||
      part->shard.k != s.k || !addsUp(*part)) {
    why = name + ": holds another study or shard than these arguments (shard " + std::to_string(part->shard.k) + "/" +
          std::to_string(part->shard.n) + ")";
    return std::nullopt;
  }
  ResumePoint at;
  if (part->closing == Part::End) {
    if (!checkContent(*part, why, {})) return std::nullopt;
    at.whole = true;
    return at;
  }
  if (part->closing == Part::None) {
    why = name + ": " + std::to_string(part->rows) + " of " + std::to_string(part->count) +
          " rows and no end line (killed or cut): its shard must be run again from its start";
    return std::nullopt;
  }
  if (!checkStopped(*part, dataFile, {})) {
    why = name + ": its rows or its data in " + printable(dataFile.string()) +
          " changed since it stopped: its shard must be run again from its start";
    return std::nullopt;
  }
  at.rows = part->rows;
  at.csvHash = part->csvHash;
  at.dataBytes = part->dataBytes;
  at.dataHash = part->dataHash;
  at.dataEnd = part->dataEnd;
  at.rowsEnd = part->rowsEnd;
  return at;
}

std::function<void(std::string_view)>& mergeFaultPoint() {
  static std::function<void(std::string_view)> point;
  return point;
}

std::optional<std::string> mergeShards(const std::filesystem::path& out,
                                       const std::vector<std::filesystem::path>& paths,
                                       const std::filesystem::path& dataFile, const std::function<bool()>& cancelled,
                                       HoldWait wait, MergeOutcome* outcome) {
  std::string why;
  MergeOutcome none;
  MergeOutcome& said = outcome ? *outcome : none;
  if (paths.empty()) return std::string("merge: no parts given");
  if (auto bad = checkOut(out, paths, dataFile)) return bad;
  if (NotARegularFile(dataFile)) return printable(dataFile.string()) + ": cannot be written (not a regular file)";
  // The CSV goes to a new file beside out and replaces it only when whole; made
  // first, so that an out that cannot be written is found before any work.
  SafeFile csv;
  if (!csv.open(out)) return printable(out.string()) + ": cannot be written";
  const std::string interruptedWhy = "interrupted; nothing was written";
  std::vector<Part> parts;
  std::string emptyPart;
  for (const auto& p : paths) {
    // An empty part is a shard that wrote nothing yet: it counts as missing.
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) {
      emptyPart = printable(p.string());
      continue;
    }
    auto part = readFrame(p, why, cancelled);
    if (stopped(cancelled)) return interruptedWhy;
    if (!part) return why;
    parts.push_back(std::move(*part));
  }
  if (parts.empty()) return emptyPart + ": empty (its shard wrote nothing)";
  std::vector<int64_t> missing;
  auto ordered = checkSet(std::move(parts), missing, why);
  if (!ordered) return why;
  // Every shard that is not whole, in shard order, and the way to run them again.
  std::map<int64_t, ShardState> notWhole;
  for (int64_t k : missing) notWhole[k].k = k;
  for (const Part& p : *ordered)
    if (p.closing != Part::End) notWhole[p.shard.k] = notWholeState(p, cancelled);
  if (stopped(cancelled)) return interruptedWhy;
  if (!notWhole.empty()) {
    std::vector<ShardState> list;
    for (auto& [k, s] : notWhole) list.push_back(s);
    return notWholeLine(list, ordered->front().shard.n, studyFolderOf(ordered->front().path));
  }
  for (const Part& p : *ordered)
    if (!checkContent(p, why, cancelled)) return stopped(cancelled) ? interruptedWhy : why;

  // The data file is held for the merge from here to its end: no run's records
  // come between the study's, and a failure cuts back only the merge's own.
  int64_t bytes = 0;
  for (const Part& p : *ordered) bytes += p.dataBytes;
  DataFileHold hold(dataFile);
  if (bytes > 0 && !hold.take(true, wait, cancelled)) {
    if (stopped(cancelled)) return interruptedWhy;
    said.busy = hold.busy();
    if (hold.busy())
      return printable(dataFile.string()) + " is held by " + describeHolder(hold.holder()) +
             " for its run; try again when it ends, or add --wait";
    return printable(dataFile.string()) + ": cannot be written";
  }
  // The whole study's file begins with the byte order mark, a part after its frame line.
  bool ok = csv.write(std::string(kUtf8Bom) + ordered->front().heading + std::string(kCsvLineEnd));
  for (const Part& p : *ordered) ok = ok && copyRange(p.path, p.rowsStart, p.rowsEnd, csv, cancelled);
  if (stopped(cancelled)) return interruptedWhy;
  if (!ok) return printable(out.string()) + ": cannot be written";
  Appended data;
  if (bytes > 0) {
    data = appendData(*ordered, hold, cancelled);
    if (!data.ok) return stopped(cancelled) ? interruptedWhy : printable(dataFile.string()) + ": cannot be written";
    if (data.already)
      said.note = printable(dataFile.string()) + " holds this study's data already (from byte " +
                  std::to_string(data.start) + "); it was not appended again";
  }
  // From here on the merge completes: the CSV is whole and the data appended.
  if (!csv.commit()) {
    if (bytes > 0 && !data.already) {
      auto entries = readJournal(journalOf(dataFile));
      std::erase_if(entries, [&](const JournalEntry& e) { return e.start == data.start; });
      takeBack(hold.fd(), journalOf(dataFile), entries, data.start, data.start + static_cast<off_t>(bytes));
    }
    return printable(out.string()) + ": cannot be written";
  }
  reached("out");
  if (!hold.release()) return printable(dataFile.string()) + ": cannot be written";
  return std::nullopt;
}

}  // namespace kalvo
