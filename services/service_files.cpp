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
    std::deque<std::string> recent;  // the latest lines written, newest last, without time stamps
    std::size_t lines = 0;           // the repeated cycle's length; 0 while nothing repeats
    std::uint64_t records = 0;       // records counted, not written, since it began
    std::uintmax_t summaryAt = 0;    // where its summary line starts
};

constexpr std::size_t kLongestCycle = 4;

std::map<std::string, Repetition>& Repetitions() {
    static std::map<std::string, Repetition> byFile;
    return byFile;
}

// The shortest cycle of one to four lines that the latest lines hold twice in a row and that
// `text` goes on with; 0 if there is none.
std::size_t CycleContinuedBy(const std::deque<std::string>& recent, const std::string& text) {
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
                                            {"time_ms", engine::WallClock::NowMillis()}};
    AppendLine(path, summary.dump());
}

}  // namespace

fs::path ServiceFilePath(std::string_view fileName) {
    return fs::path(engine::Application::PersistentDataPath()) / "services" / fileName;
}

void AppendRecord(std::string_view fileName, nlohmann::ordered_json record) {
    record["time_ms"] = engine::WallClock::NowMillis();
    const auto path = ServiceFilePath(fileName);
    if (SizeOrZero(path) > kMaxRecordFileBytes) {
        auto older = path;
        older += ".1";
        std::error_code ec;
        fs::rename(path, older, ec);
    }
    AppendLine(path, record.dump());
}

void AppendRepeatingRecord(std::string_view fileName, nlohmann::ordered_json record) {
    const auto path = ServiceFilePath(fileName);
    const std::string text = record.dump();
    Repetition& repetition = Repetitions()[path.string()];
    if (repetition.lines > 0) {
        const auto& cycle = repetition.recent;
        if (text == cycle[cycle.size() - repetition.lines + repetition.records % repetition.lines]) {
            ++repetition.records;
            return WriteSummary(path, repetition);
        }
        repetition = {};  // the repetition is over; this record is written
    } else if (const std::size_t length = CycleContinuedBy(repetition.recent, text)) {
        repetition.lines = length;
        repetition.records = 1;
        repetition.summaryAt = SizeOrZero(path);
        return WriteSummary(path, repetition);
    }
    AppendRecord(fileName, std::move(record));
    repetition.recent.push_back(text);
    if (repetition.recent.size() > 2 * kLongestCycle) repetition.recent.pop_front();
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
