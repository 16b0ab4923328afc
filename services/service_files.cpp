#include "services/service_files.h"

#include <fstream>
#include <string>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace services {
namespace {

// Opens `path` for writing, creating the services folder first; logs and returns false on failure.
bool OpenForWrite(const std::filesystem::path& path, std::ofstream& out, std::ios::openmode mode) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    out.open(path, mode);
    if (out) return true;
    engine::Log::Error("cannot write " + path.string() + ": " +
                       (ec ? ec.message() : std::string("the file cannot be opened")));
    return false;
}

void ReportFailedWrite(const std::filesystem::path& path) {
    engine::Log::Error("cannot write " + path.string() + ": the write failed");
}

}  // namespace

std::filesystem::path ServiceFilePath(std::string_view fileName) {
    return std::filesystem::path(engine::Application::PersistentDataPath()) / "services" / fileName;
}

void AppendRecord(std::string_view fileName, nlohmann::ordered_json record) {
    record["time_ms"] = engine::WallClock::NowMillis();
    const auto path = ServiceFilePath(fileName);
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > kMaxRecordFileBytes && !ec) {
        auto older = path;
        older += ".1";
        std::filesystem::rename(path, older, ec);
    }
    std::ofstream out;
    if (!OpenForWrite(path, out, std::ios::app)) return;
    out << record.dump() << '\n';
    if (!out.flush()) ReportFailedWrite(path);
}

void ReplaceDocument(std::string_view fileName, const nlohmann::ordered_json& document) {
    const auto path = ServiceFilePath(fileName);
    auto temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out;
        if (!OpenForWrite(temporary, out, std::ios::trunc)) return;
        out << document.dump(2) << '\n';
        if (!out.flush()) return ReportFailedWrite(temporary);
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) engine::Log::Error("cannot write " + path.string() + ": " + ec.message());
}

}  // namespace services
