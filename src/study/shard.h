#pragma once
// A study split across machines: shard K of N runs a contiguous part of the
// combinations (shard 0 the first ones), and the parts are joined again into
// exactly the bytes of the whole study.
//
// A part's CSV is the whole study's heading and its own rows, framed by two lines
// that make it checkable:
//   #kalvo-batch shard K/N: COUNT combinations from FIRST of TOTAL, plan PLAN
//   …heading and rows…
//   #kalvo-batch shard end: ROWS rows, csv HASH, kalvo.dat BYTES bytes HASH
// PLAN identifies everything that decides the results (sweeps, columns, actions),
// the hashes are 64-bit FNV-1a of the rows and of what the part appended to its
// data file. A part without the end line is incomplete (interrupted or cut off).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvo {

struct Shard {
  int64_t k = 0;  // 0 … n−1
  int64_t n = 1;
};

// "K/N" with 0 ≤ K < N ≤ 1 000 000; nothing with the reason otherwise.
std::optional<Shard> parseShard(const std::string& text, std::string& why);

// The combinations of shard s among total: [first, first + count).
struct ShardRange {
  int64_t first = 0;
  int64_t count = 0;
};
ShardRange shardRange(Shard s, int64_t total);

// 64-bit FNV-1a, continued from h.
constexpr uint64_t kFnvStart = 14695981039346656037ull;
uint64_t fnv1a(std::string_view bytes, uint64_t h = kFnvStart);

std::string shardStartLine(Shard s, int64_t total, uint64_t plan);
std::string shardEndLine(int64_t rows, uint64_t csvHash, int64_t dataBytes, uint64_t dataHash);

// Joins the parts (any order, each with the kalvo.dat beside it when it wrote
// data) into out and appends their data in shard order to dataFile. Checks that
// every part is complete and unaltered, that they belong to the same study, and
// that each shard 0 … N−1 is there exactly once; out must be a regular file or
// none yet, and not a part. Nothing with success, else the one-line reason (and
// nothing is written). cancelled, asked between pieces, stops it with nothing
// written until the point where the CSV and the data are both whole.
std::optional<std::string> mergeShards(const std::filesystem::path& out,
                                       const std::vector<std::filesystem::path>& parts,
                                       const std::filesystem::path& dataFile,
                                       const std::function<bool()>& cancelled = {});

}  // namespace kalvo
