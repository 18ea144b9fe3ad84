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
// data file. A part without the end line is incomplete. One that was stopped
// (Ctrl+C, SIGTERM: a batch scheduler's time limit or cancel) between two
// combinations closes with what it holds so far instead, so that it can be run
// on from its last row (--resume):
//   #kalvo-batch shard stopped: ROWS rows, csv HASH, kalvo.dat BYTES bytes HASH ending at SIZE
// its data the BYTES bytes before SIZE in its data file. A part with neither line
// (killed, its output cut) must be run again from its start.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/data_file.h"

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
std::string shardStoppedLine(int64_t rows, uint64_t csvHash, int64_t dataBytes, uint64_t dataHash, int64_t dataEnd);

// How far a shard got, as its part shows it.
struct ShardState {
  enum Kind {
    Whole,     // its end line, and rows and data as it says
    Stopped,   // its stopped line: `rows` of `count`
    Unended,   // neither line: `rows` whole rows of `count` (cut, killed)
    Missing,   // no part
    Unusable,  // a part that cannot be merged or continued (`why`)
  };
  int64_t k = 0;
  Kind kind = Missing;
  int64_t rows = 0, count = 0;
  std::filesystem::path file;  // the part, where there is one
  bool resumable = false;      // Stopped, with its rows and data as its stopped line says
  std::string why;             // Unusable: the reason
};

// The shards of a study in the layout the scripts write, DIR/part-K/rows.csv
// with its kalvo.dat beside it: one state per shard 0 … N−1 (N from the parts'
// shard lines, the part-K folder giving the shard of one without). Nothing with
// the reason when no part there names its study.
struct StudyState {
  int64_t n = 0;
  std::vector<ShardState> shards;
};
std::optional<StudyState> studyState(const std::filesystem::path& dir, std::string& why,
                                     const std::function<bool()>& cancelled = {});

// The shards as Slurm's --array takes them: "3,17", runs of three or more as "4-9".
std::string shardList(const std::vector<int64_t>& shards);

// The command that runs the given shards of the study in dir again: the one line
// of dir/rerun, which the study scripts write, with {} standing for the list;
// nothing when there is no such file.
std::optional<std::string> rerunCommand(const std::filesystem::path& dir, const std::string& list);

// One shard that is not whole, as the merge and the status name it:
// "shard 3/4 is missing", "shard 1/4 is incomplete (FILE: 2 of 6 rows, stopped: can be resumed)".
std::string describeShard(const ShardState& s, int64_t n);

// A part to run on from where it stopped: shard s of the study plan, total and
// heading, with its data in dataFile. `whole` when it needs nothing more; else
// its stopped line's counts, where its rows end in the file and its data in
// dataFile. Nothing with the reason when the part is another, cut or changed.
struct ResumePoint {
  bool whole = false;
  int64_t rows = 0, dataBytes = 0, dataEnd = 0;
  uint64_t csvHash = 0, dataHash = 0;
  uint64_t rowsEnd = 0;
};
std::optional<ResumePoint> resumePoint(const std::filesystem::path& part, const std::filesystem::path& dataFile,
                                       Shard s, int64_t total, uint64_t plan, const std::string& heading,
                                       std::string& why);

// Joins the parts (any order, each with the kalvo.dat beside it when it wrote
// data) into out and appends their data in shard order to dataFile. Checks that
// every part is complete and unaltered, that they belong to the same study, and
// that each shard 0 … N−1 is there exactly once; out must be a regular file or
// none yet, and not a part. Nothing with success, else the one-line reason (and
// nothing is written): for shards that are missing or incomplete, all of them
// and the command that runs them again (rerunCommand of the parts' study folder).
// An empty part (a shard that wrote nothing yet) counts as none. cancelled, asked between pieces, stops it with nothing
// written until the point where the CSV and the data are both whole.
//
// The data file is held for the merge (a run that holds it refuses the merge,
// busy, or is waited for) and the merge is all or nothing and safe to run again:
// its journal beside the data file (.kalvo.dat-merged) notes where each merged
// study's data begins, so that a merge stopped at any point (killed too) and run
// again, or a merge of the same study once more, leaves exactly one copy of its
// data and its OUT (note says when the data was there already).
struct MergeOutcome {
  bool busy = false;  // refused: another run holds the data file
  std::string note;   // said on stderr, the merge done all the same
};
std::optional<std::string> mergeShards(const std::filesystem::path& out,
                                       const std::vector<std::filesystem::path>& parts,
                                       const std::filesystem::path& dataFile,
                                       const std::function<bool()>& cancelled = {}, HoldWait wait = HoldWait::No,
                                       MergeOutcome* outcome = nullptr);

// Called at the merge's points ("journal", "chunk" after each piece of data,
// "data", "out"): a test stops the merge there, as a kill would.
std::function<void(std::string_view)>& mergeFaultPoint();

}  // namespace kalvo
