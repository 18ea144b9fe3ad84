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
  std::filesystem::path path;
  Shard shard;
  int64_t first = 0, count = 0, total = 0;
  uint64_t plan = 0;
  std::string heading;
  uint64_t rowsStart = 0, rowsEnd = 0;  // byte offsets of the rows
  int64_t rows = 0, dataBytes = 0;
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

std::optional<Part> readFrame(const std::filesystem::path& p, std::string& why) {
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
  auto at = end.rfind("#kalvo-batch shard end: ");
  unsigned long long rows = 0, csv = 0, bytes = 0, data = 0;
  used = 0;
  if (at == std::string::npos || (at > 0 && end[at - 1] != '\n') ||
      std::sscanf(end.c_str() + at, "#kalvo-batch shard end: %llu rows, csv %16llx, kalvo.dat %llu bytes %16llx\r\n%n",
                  &rows, &csv, &bytes, &data, &used) != 4 ||
      at + static_cast<size_t>(used) != end.size()) {
    why = name + ": incomplete (no end line: the shard was interrupted, failed or its output was cut)";
    return std::nullopt;
  }
  part.rowsEnd = size - tail + at;
  part.rows = static_cast<int64_t>(rows);
  part.csvHash = csv;
  part.dataBytes = static_cast<int64_t>(bytes);
  part.dataHash = data;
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

// Same study, each shard exactly once; ordered by shard.
std::optional<std::vector<Part>> checkSet(std::vector<Part> parts, std::string& why) {
  const Part& a = parts.front();
  std::map<int64_t, const Part*> byShard;
  for (const Part& p : parts) {
    if (p.plan != a.plan || p.shard.n != a.shard.n || p.total != a.total || p.heading != a.heading) {
      why = printable(p.path.string()) + ": belongs to another study than " + printable(a.path.string());
      return std::nullopt;
    }
    ShardRange r = shardRange(p.shard, p.total);
    if (p.shard.k < 0 || p.shard.k >= p.shard.n || r.first != p.first || r.count != p.count) {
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
    if (!byShard.count(k)) {
      why = "shard " + std::to_string(k) + "/" + std::to_string(a.shard.n) + " is missing";
      return std::nullopt;
    }
  std::vector<Part> ordered;
  for (auto& [k, p] : byShard) ordered.push_back(*p);
  return ordered;
}

// Appends every part's data, in order, to dataFile under its lock; on a failure
// or a stop the file is cut back to its size before, so that it holds all of it
// or none. before gets that size (-1 when nothing was appended).
bool appendData(const std::vector<Part>& parts, const std::filesystem::path& dataFile, const Cancelled& cancelled,
                off_t& before) {
  before = -1;
  int64_t bytes = 0;
  for (const Part& p : parts) bytes += p.dataBytes;
  if (bytes == 0) return true;
  int fd = OpenDataFile(dataFile);
  if (fd < 0) return false;
  bool ok = true;
  {
    DataFileLock lock(fd);
    off_t size = CutTornTail(fd, dataFile);
    ok = size >= 0;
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
      }
    }
    // Best effort: a cut that fails too leaves the merge failed all the same.
    if (!ok && size >= 0 && ::ftruncate(fd, size) != 0) { /* nothing more to do */
    }
    if (ok) before = size;
  }
  return ::close(fd) == 0 && ok;
}

// Takes the appended data out again when the CSV could not replace out after all.
void takeBackData(const std::filesystem::path& dataFile, off_t before) {
  if (before < 0) return;
  int fd = ::open(dataFile.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  {
    DataFileLock lock(fd);
    if (::ftruncate(fd, before) != 0) { /* best effort, as above */
    }
  }
  ::close(fd);
}

// out must be a file that the merge may replace: a regular file or none yet, and
// none of the parts (checked before anything is read or written).
std::optional<std::string> checkOut(const std::filesystem::path& out, const std::vector<std::filesystem::path>& parts) {
  const std::string name = printable(out.string());
  auto target = followLinks(out);
  struct stat st {};
  if (target.empty()) return name + ": cannot be written";
  if (::stat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;  // a new file
    return name + ": cannot be written";
  }
  if (!S_ISREG(st.st_mode)) return name + ": is not a regular file (a folder or a device); give a file name";
  for (const auto& p : parts) {
    struct stat part {};
    if (::stat(p.c_str(), &part) == 0 && part.st_dev == st.st_dev && part.st_ino == st.st_ino)
      return name + ": is one of the parts; give another file name";
  }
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

std::optional<std::string> mergeShards(const std::filesystem::path& out,
                                       const std::vector<std::filesystem::path>& paths,
                                       const std::filesystem::path& dataFile, const std::function<bool()>& cancelled) {
  std::string why;
  if (paths.empty()) return std::string("merge: no parts given");
  if (auto bad = checkOut(out, paths)) return bad;
  // The CSV goes to a new file beside out and replaces it only when whole; made
  // first, so that an out that cannot be written is found before any work.
  SafeFile csv;
  if (!csv.open(out)) return printable(out.string()) + ": cannot be written";
  const std::string interruptedWhy = "interrupted; nothing was written";
  std::vector<Part> parts;
  for (const auto& p : paths) {
    auto part = readFrame(p, why);
    if (!part) return why;
    parts.push_back(std::move(*part));
  }
  auto ordered = checkSet(std::move(parts), why);
  if (!ordered) return why;
  for (const Part& p : *ordered)
    if (!checkContent(p, why, cancelled)) return stopped(cancelled) ? interruptedWhy : why;

  // The whole study's file begins with the byte order mark, a part after its frame line.
  bool ok = csv.write(std::string(kUtf8Bom) + ordered->front().heading + std::string(kCsvLineEnd));
  for (const Part& p : *ordered) ok = ok && copyRange(p.path, p.rowsStart, p.rowsEnd, csv, cancelled);
  if (stopped(cancelled)) return interruptedWhy;
  if (!ok) return printable(out.string()) + ": cannot be written";
  off_t before = -1;
  if (!appendData(*ordered, dataFile, cancelled, before))
    return stopped(cancelled) ? interruptedWhy : printable(dataFile.string()) + ": cannot be written";
  // From here on the merge completes: the CSV is whole and the data appended.
  if (!csv.commit()) {
    takeBackData(dataFile, before);
    return printable(out.string()) + ": cannot be written";
  }
  return std::nullopt;
}

}  // namespace kalvo
