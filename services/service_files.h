#pragma once
// Where the stand-ins keep what the outside services were told and what they answer: the
// services/ folder of the application's data folder, read at every use so that a test's
// temporary data folder is honoured.
//
// Failure rule: writing a record never throws. A service call must not stop the game because
// a record could not be written, so a failed write is dropped, and logged once, naming the file,
// until a write to that file succeeds again. A record that could not be written whole (no
// space, a file-size limit) is cut off again, so the file keeps whole lines only.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

namespace services {

// The path of `fileName` inside the services folder (the folder itself is not created).
std::filesystem::path ServiceFilePath(std::string_view fileName);

// Appends `record` as one line of JSON, with the wall-clock time stamp "time_ms" added last.
// A file past kMaxRecordFileBytes is first moved to `fileName` + ".1" (replacing an older one),
// so records of a long session take bounded space.
constexpr std::uintmax_t kMaxRecordFileBytes = 4u << 20;
void AppendRecord(std::string_view fileName, nlohmann::ordered_json record);

// AppendRecord for records that can come every frame (a vibration per cleaning stamp): once the
// last one to four lines have been written twice in a row, records that go on repeating them are
// counted, not written. One summary line after those lines holds the count and the time of the
// latest; it is rewritten in place as the count grows, so the file stays accurate and small:
//   {"kind":"repeated","lines":2,"records":2860,"time_ms":...}
// says that 2860 more records followed, repeating in turn the 2 lines before the summary.
// The count is kept in memory: the summary is written when the repetition begins and ends, at
// most a second (of the wall clock) behind while it goes on, and by the flushes below.
void AppendRepeatingRecord(std::string_view fileName, const nlohmann::ordered_json& record);
// The same for a record given as the compact text of a JSON object (what dump() makes of it).
void AppendRepeatingRecord(std::string_view fileName, std::string_view text);

// Writes every summary that is behind its count: when the game goes to the background or ends.
void FlushRepeatingRecords();
// The same for those written a second or more ago: a repetition that stopped without anything
// new after it is on disk within a second.
void FlushDueRepeatingRecords();

// Replaces the whole file with `document`; readers see the old or the new text, never a mix.
void ReplaceDocument(std::string_view fileName, const nlohmann::ordered_json& document);

}  // namespace services
