#include "services/service_files.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace services {
namespace fs = std::filesystem;
namespace {

// Files whose last write failed: a failure that goes on is logged once, not at every record.
std::set<std::string>& FailingFiles() {
    static std::set<std::string> files;
    return files;
}

void ReportFailure(const fs::path& path, const std::string& why) {
    if (FailingFiles().insert(path.string()).second)
        engine::Log::Error("cannot write " + path.string() + ": " + why);
}

void ReportSuccess(const fs::path& path) {
    FailingFiles().erase(path.string());
}

// Opens `path` for writing, creating the services folder first; reports and returns false on failure.
bool OpenForWrite(const fs::path& path, std::ofstream& out, std::ios::openmode mode) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    out.open(path, mode);
    if (out) return true;
    ReportFailure(path, ec ? ec.message() : std::string("the file cannot be opened"));
    return false;
}

std::uintmax_t SizeOrZero(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Appends one line. One that could not be written whole is cut off again: no half line is left
// for the next record to be glued to.
void AppendLine(const fs::path& path, const std::string& line) {
    const std::uintmax_t before = SizeOrZero(path);
    std::ofstream out;
    if (!OpenForWrite(path, out, std::ios::app)) return;
    out << line << '\n';
    if (out.flush()) return ReportSuccess(path);
    const std::string why = std::strerror(errno);
    out.close();
    std::error_code ignored;
    fs::resize_file(path, before, ignored);
    ReportFailure(path, "the write failed: " + why);
}

// What AppendRepeatingRecord knows of one file.
struct Repetition {
    fs::path path;                   // the file
    std::deque<std::string> recent;  // the latest lines written, newest last, without time stamps
    std::size_t lines = 0;           // the repeated cycle's length; 0 while nothing repeats
    std::uint64_t records = 0;       // records counted, not written, since it began
    std::uintmax_t summaryAt = 0;    // where its summary line starts
    std::int64_t latestMs = 0;       // the time of the latest record counted
    std::uint64_t written = 0;       // the count the summary on disk holds
    std::int64_t writtenMs = 0;      // when that summary was written
};

constexpr std::size_t kLongestCycle = 4;
// How far the summary on disk may fall behind the count while records go on repeating.
constexpr std::int64_t kSummaryEveryMs = 1000;

std::map<std::string, Repetition>& Repetitions() {
    static std::map<std::string, Repetition> byFile;
    return byFile;
}

// What is known of `fileName` in the current data folder. The one asked for last is compared
// first, without making its key: the records that repeat come every frame, mostly to one file.
Repetition& RepetitionOf(std::string_view fileName) {
    static struct {
        std::string dataPath;
        std::string fileName;
        Repetition* repetition = nullptr;  // the map's nodes stay put
    } last;
    const std::string& dataPath = engine::Application::PersistentDataPath();
    if (last.repetition && last.fileName == fileName && last.dataPath == dataPath) return *last.repetition;
    // Keyed by the data folder and the name: the path is made once per file.
    std::string key = dataPath;
    key += '\n';
    key += fileName;
    Repetition& repetition = Repetitions()[key];
    if (repetition.path.empty()) repetition.path = ServiceFilePath(fileName);
    last.dataPath = dataPath;
    last.fileName = fileName;
    last.repetition = &repetition;
    return repetition;
}

// The shortest cycle of one to four lines that the latest lines hold twice in a row and that
// `text` goes on with; 0 if there is none.
std::size_t CycleContinuedBy(const std::deque<std::string>& recent, std::string_view text) {
    const std::size_t n = recent.size();
    for (std::size_t length = 1; length <= kLongestCycle && 2 * length <= n; ++length) {
        if (recent[n - length] != text) continue;
        bool twice = true;
        for (std::size_t i = n - length; i < n && twice; ++i) twice = recent[i] == recent[i - length];
        if (twice) return length;
    }
    return 0;
}

void WriteSummary(const fs::path& path, Repetition& repetition) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size < repetition.summaryAt)
        repetition.summaryAt = ec ? 0 : size;  // the file was replaced meanwhile: start below its end
    else
        fs::resize_file(path, repetition.summaryAt, ec);
    const nlohmann::ordered_json summary = {{"kind", "repeated"},
                                            {"lines", repetition.lines},
                                            {"records", repetition.records},
                                            {"time_ms", repetition.latestMs}};
    AppendLine(path, summary.dump());
    repetition.written = repetition.records;
    repetition.writtenMs = engine::WallClock::NowMillis();
}

// Brings the summary on disk up to the count, if it is behind.
void CatchUp(const fs::path& path, Repetition& repetition) {
    if (repetition.lines > 0 && repetition.written != repetition.records) WriteSummary(path, repetition);
}

// Appends a line that already holds its time stamp, first moving a file grown too big aside.
void AppendStampedLine(const fs::path& path, const std::string& line) {
    if (SizeOrZero(path) > kMaxRecordFileBytes) {
        auto older = path;
        older += ".1";
        std::error_code ec;
        fs::rename(path, older, ec);
    }
    AppendLine(path, line);
}

// `record`, the text of a JSON object, with "time_ms" added last, as AppendRecord adds it.
std::string Stamped(std::string_view record) {
    std::string line(record.substr(0, record.size() - 1));
    if (record.size() > 2) line += ',';
    line += "\"time_ms\":";
    line += std::to_string(engine::WallClock::NowMillis());
    line += '}';
    return line;
}

}  // namespace

fs::path ServiceFilePath(std::string_view fileName) {
    return fs::path(engine::Application::PersistentDataPath()) / "services" / fileName;
}

void AppendRecord(std::string_view fileName, nlohmann::ordered_json record) {
    record["time_ms"] = engine::WallClock::NowMillis();
    AppendStampedLine(ServiceFilePath(fileName), record.dump());
}

void AppendRepeatingRecord(std::string_view fileName, const nlohmann::ordered_json& record) {
    AppendRepeatingRecord(fileName, std::string_view(record.dump()));
}

void AppendRepeatingRecord(std::string_view fileName, std::string_view text) {
    Repetition& repetition = RepetitionOf(fileName);
    const fs::path& path = repetition.path;
    if (repetition.lines > 0) {
        const auto& cycle = repetition.recent;
        if (text == cycle[cycle.size() - repetition.lines + repetition.records % repetition.lines]) {
            // Counted in memory; the summary on disk follows at most a second behind.
            ++repetition.records;
            repetition.latestMs = engine::WallClock::NowMillis();
            if (repetition.latestMs - repetition.writtenMs >= kSummaryEveryMs) WriteSummary(path, repetition);
            return;
        }
        CatchUp(path, repetition);
        // The repetition is over; this record is written.
        auto file = std::move(repetition.path);
        repetition = {};
        repetition.path = std::move(file);
    } else if (const std::size_t length = CycleContinuedBy(repetition.recent, text)) {
        repetition.lines = length;
        repetition.records = 1;
        repetition.summaryAt = SizeOrZero(path);
        repetition.latestMs = engine::WallClock::NowMillis();
        return WriteSummary(path, repetition);
    }
    AppendStampedLine(path, Stamped(text));
    repetition.recent.emplace_back(text);
    if (repetition.recent.size() > 2 * kLongestCycle) repetition.recent.pop_front();
}

void FlushRepeatingRecords() {
    for (auto& [key, repetition] : Repetitions()) CatchUp(repetition.path, repetition);
}

void FlushDueRepeatingRecords() {
    const std::int64_t now = engine::WallClock::NowMillis();
    for (auto& [key, repetition] : Repetitions())
        if (now - repetition.writtenMs >= kSummaryEveryMs) CatchUp(repetition.path, repetition);
}

void ReplaceDocument(std::string_view fileName, const nlohmann::ordered_json& document) {
    const auto path = ServiceFilePath(fileName);
    auto temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out;
        if (!OpenForWrite(temporary, out, std::ios::trunc)) return;
        out << document.dump(2) << '\n';
        if (!out.flush()) {
            const std::string why = std::strerror(errno);
            out.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return ReportFailure(temporary, "the write failed: " + why);
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) return ReportFailure(path, ec.message());
    ReportSuccess(temporary);
}

}  // namespace services
