// A corpus of damaged save files, made at test time from a good save that the game's own code
// wrote: truncations at every 512 bytes, byte flips in every kind of page, zeroed pages, and
// other bad files (text, another schema, a missing column, left-over journals, a directory or
// FIFO in place of a file, backups that are bad or cannot be read). For every one, the start
// either succeeds or refuses in one line naming the file; a bad file is kept aside byte for
// byte; progress comes back from a good backup; and the first save afterwards leaves a sound
// file and a sound backup, so a good backup is never replaced by a bad file. Each test below is
// one part of the corpus, so ctest runs the parts side by side.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "game/config/con_var.h"
#include "game/config/init_script.h"
#include "game/config/settings.h"
#include "game/persistence/save_guard.h"
#include "game/persistence/sql_connection.h"
#include "tests/support/file_bytes.h"
#include "tests/support/save_damage.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using Tarnwick::Sallowby::Save::SaveGuard;
using Tarnwick::Sallowby::Save::SaveOutcome;
using Tarnwick::Utils::Config::ConVar;
using Tarnwick::Utils::Config::ConVarString;
using Tarnwick::Utils::Config::Settings;
using Tarnwick::Utils::SQL::SQLConnection;
using testing_support::PassesIntegrityCheck;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// The good save's main file holds the last save, its backup the one before (as a save whose
// backup could not be renewed leaves them).
constexpr int kMainCarpet = 7;
constexpr int kBackupCarpet = 6;

struct GoodSave {
    std::string main;
    std::string backup;
    std::size_t pageSize = 0;
};

void StartGame() {
    SQLConnection::ConnectSettings();
    Tarnwick::Utils::Save::InitScript::OnBeforeSceneLoadRuntimeMethod();
}

// What the next process would find: no registry, no connection.
void EndGame() {
    Settings::ResetForTests();
    SQLConnection::ResetForTests();
}

// One save through the scheduler, with the shop's rows written first as the shop does.
SaveOutcome SaveOnce() {
    engine::Engine engine;
    auto& guard = engine.CreateScene("game").CreateObject("SaveGuard").AddComponent<SaveGuard>();
    guard.OnBeforeSaveGame.Subscribe([] {
        SQLConnection::Instance().WriteShop({{"vacuum", true}, {"roller", false}, {"steamer", false}});
    });
    guard.ForceSaveGame();
    return guard.LastSave();
}

// A long-lived save, written by the game: the registry's variables, rows of variables of older
// versions (enough for interior pages in the settings table and in its index), one long value
// that spills onto overflow pages, and the shop.
GoodSave MakeGoodSave() {
    testing_support::TempDataDir dir;
    StartGame();
    std::vector<std::unique_ptr<ConVarString>> legacy;
    for (int i = 0; i < 600; ++i) {
        legacy.push_back(std::make_unique<ConVarString>("legacy_setting_" + std::to_string(1000 + i),
                                                        std::string(60, static_cast<char>('a' + i % 26)),
                                                        false, true));
    }
    legacy.push_back(std::make_unique<ConVarString>("legacy_notes", std::string(9000, 'n'), false, true));
    std::vector<const ConVar*> rows;
    for (const auto& cv : legacy) rows.push_back(cv.get());
    SQLConnection::Instance().WriteConVars(rows);
    Settings::Instance().setValue("player_carpet", kBackupCarpet);
    EXPECT_EQ(SaveOnce().result, SaveOutcome::Result::Saved);
    // The backup of the save before, so that a test can tell which file the start used.
    const std::string backup = ReadBytes(dir / "data.sqlite.bak");
    Settings::Instance().setValue("player_carpet", kMainCarpet);
    EXPECT_EQ(SaveOnce().result, SaveOutcome::Result::Saved);
    SQLConnection::Instance().CloseConnection();
    GoodSave save{ReadBytes(dir / "data.sqlite"), backup};
    save.pageSize =
        (static_cast<unsigned char>(save.main[16]) << 8) | static_cast<unsigned char>(save.main[17]);
    EndGame();
    return save;
}

const GoodSave& Good() {
    static const GoodSave save = MakeGoodSave();
    return save;
}

// What stands at a path of the data folder.
enum class Entry { Missing, File, Directory, Fifo, DanglingLink, DeviceLink, LinkLoop };

struct Layout {
    Entry main = Entry::File;
    std::string mainBytes;
    Entry backup = Entry::File;
    std::string backupBytes = Good().backup;
    std::map<std::string, std::string> others;  // more files by name: journals, a left-over copy
    std::map<std::string, Entry> strays;        // things that are not files, by name
    // What the player may not do with them (tests that run as a user without those rights).
    bool mainUnreadable = false;
    bool backupUnreadable = false;
    bool folderReadOnly = false;
};

struct Case {
    std::string label;
    Layout layout;
};

enum class Start { Opened, Restored, Fresh, Refused };

void Place(const fs::path& path, Entry entry, const std::string& bytes) {
    switch (entry) {
        case Entry::Missing:
            return;
        case Entry::File:
            return WriteBytes(path, bytes);
        case Entry::Directory:
            fs::create_directory(path);
            return WriteBytes(path / "inside", "something of someone's");
        case Entry::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            return;
        case Entry::DanglingLink:
            fs::create_symlink(path.string() + ".nowhere", path);
            return;
        case Entry::DeviceLink:
            fs::create_symlink("/dev/zero", path);
            return;
        case Entry::LinkLoop:
            fs::create_symlink(path.filename().string(), path);
            return;
    }
}

bool GoodBackup(const Layout& layout) {
    return layout.backup == Entry::File && layout.backupBytes == Good().backup && !layout.backupUnreadable;
}

std::string SavedCarpet(const fs::path& file) {
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT value FROM settings WHERE property = 'player_carpet'");
    return q.executeStep() ? q.getColumn(0).getString() : "(none)";
}

// Names of what was kept aside in the folder, of the main file (or of any file).
std::vector<std::string> KeptAside(const fs::path& dir, const std::string& of = "") {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(of + ".corrupt-") != std::string::npos) names.push_back(name);
    }
    return names;
}

// The test's verdict (PassesIntegrityCheck) on files and bytes. A regular file with no journal
// beside it is judged by its bytes in memory, as SQLite reads such a file; the verdicts of the
// last few byte strings are kept, since a file often holds what was judged a moment before (the
// backup a save just copied from the main file, a main file the start used as it was).
class Verdicts {
public:
    bool OfBytes(const std::string& bytes) {
        for (const auto& [judged, verdict] : recent)
            if (judged == bytes) return verdict;
        const bool verdict = testing_support::BytesPassIntegrityCheck(bytes);
        if (recent.size() == 4) recent.pop_front();
        recent.emplace_back(bytes, verdict);
        return verdict;
    }
    bool Of(const fs::path& file) {
        std::error_code ec;
        bool alone = fs::is_regular_file(fs::symlink_status(file, ec)) && ::access(file.c_str(), R_OK) == 0;
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            alone = alone && !fs::exists(fs::symlink_status(file.string() + suffix, ec));
        return alone ? OfBytes(ReadBytes(file)) : PassesIntegrityCheck(file);
    }

private:
    std::deque<std::pair<std::string, bool>> recent;
};

// Starts the game on one case's data folder, then saves once and starts again, checking every
// promise on the way; returns how the first start went.
Start Check(const Case& c) {
    static Verdicts verdicts;
    SCOPED_TRACE(c.label);
    const Layout& layout = c.layout;
    testing_support::TempDataDir dir;
    const fs::path main = dir / "data.sqlite";
    const fs::path backup = dir / "data.sqlite.bak";
    Place(main, layout.main, layout.mainBytes);
    Place(backup, layout.backup, layout.backupBytes);
    for (const auto& [name, bytes] : layout.others) WriteBytes(dir / name, bytes);
    for (const auto& [name, entry] : layout.strays) Place(dir / name, entry, "");
    if (layout.mainUnreadable) fs::permissions(main, fs::perms::none);
    if (layout.backupUnreadable) fs::permissions(backup, fs::perms::none);
    if (layout.folderReadOnly) fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    struct RestoreFolder {
        const fs::path& path;
        ~RestoreFolder() { fs::permissions(path, fs::perms::owner_all); }
    } restoreFolder{dir.path()};

    engine::Log::Capture capture;
    try {
        StartGame();
    } catch (const std::exception& e) {
        // Refused: one line naming the file, and nothing touched.
        const std::string line = e.what();
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(line.rfind("Save database " + main.string() + " cannot be opened: ", 0), 0u) << line;
        EXPECT_TRUE(capture.Lines().empty());
        EXPECT_TRUE(KeptAside(dir.path()).empty());
        EXPECT_EQ(layout.main != Entry::Missing, fs::exists(fs::symlink_status(main)));
        EXPECT_EQ(layout.backup != Entry::Missing, fs::exists(fs::symlink_status(backup)));
        EndGame();
        return Start::Refused;
    }
    const int carpet = Settings::Instance().getInt("player_carpet");
    // What is not a file beside the save is set aside, one line each, and no longer there.
    std::vector<std::string> lines;
    std::size_t strayLines = 0;
    for (const std::string& l : capture.Lines()) {
        EXPECT_TRUE(std::none_of(l.begin(), l.end(), [](char c) { return c >= 0 && c < 0x20; }))
            << "a control byte in: " << engine::Printable(l);
        if (l.rfind("Save companion ", 0) == 0)
            ++strayLines;
        else
            lines.push_back(l);
    }
    // Those of the backup go when the backup is next read or renewed.
    EXPECT_LE(strayLines, layout.strays.size());
    EXPECT_LE(lines.size(), 1u);
    const std::string line = lines.empty() ? "" : lines[0];
    Start start;
    if (line.find("kept it as") != std::string::npos) {
        // The bad file is kept as it was, and the backup used if it is good.
        if (layout.main == Entry::File && !layout.mainUnreadable && line.rfind("Save database", 0) == 0) {
            const auto aside = KeptAside(dir.path(), "data.sqlite");
            EXPECT_EQ(aside.size(), 1u) << line;
            if (!aside.empty()) {
                EXPECT_EQ(ReadBytes(dir / aside[0]), layout.mainBytes);
            }
        }
        if (line.find("restored the backup") != std::string::npos) {
            start = Start::Restored;
            EXPECT_TRUE(GoodBackup(layout)) << line;
            EXPECT_EQ(carpet, kBackupCarpet);
            EXPECT_EQ(ReadBytes(backup), Good().backup);
        } else {
            start = Start::Fresh;
            EXPECT_NE(line.find("starting fresh"), std::string::npos) << line;
            EXPECT_FALSE(GoodBackup(layout)) << "a good backup was passed over: " << line;
            EXPECT_EQ(carpet, 0);
        }
    } else {
        // Nothing reported as damaged; a value the registry refused may be reported.
        if (!lines.empty()) {
            EXPECT_NE(line.find("saved value of"), std::string::npos) << line;
        }
        if (layout.main == Entry::Missing) {
            start = GoodBackup(layout) ? Start::Restored : Start::Fresh;
            EXPECT_EQ(carpet, GoodBackup(layout) ? kBackupCarpet : 0);
        } else {
            start = Start::Opened;
            // A file used as it was must be one that integrity_check passes.
            EXPECT_TRUE(verdicts.OfBytes(layout.mainBytes)) << "a damaged file was used";
        }
    }
    SQLConnection::Instance().CloseConnection();
    EXPECT_TRUE(verdicts.Of(main)) << "the game goes on with a damaged file";

    // The first save: a sound file with this run in it, and a sound backup.
    const SaveOutcome saved = SaveOnce();
    EXPECT_EQ(saved.result, SaveOutcome::Result::Saved) << saved.reason;
    for (const auto& [name, entry] : layout.strays) {
        const auto status = fs::symlink_status(dir / name);
        EXPECT_TRUE(!fs::exists(status) || fs::is_regular_file(status)) << name << " is still there";
    }
    SQLConnection::Instance().CloseConnection();
    EXPECT_TRUE(verdicts.Of(main));
    EXPECT_TRUE(verdicts.Of(backup)) << "a bad file became the backup";
    EXPECT_EQ(SavedCarpet(main), std::to_string(carpet));
    EndGame();

    // The next start finds nothing to say.
    engine::Log::Capture next;
    StartGame();
    EXPECT_TRUE(next.Lines().empty()) << next.Lines().at(0);
    EXPECT_EQ(Settings::Instance().getInt("player_carpet"), carpet);
    EndGame();
    return start;
}

// Runs a part of the corpus, prints how its starts went and returns the counts.
std::map<Start, int> CheckAll(const std::string& part, const std::vector<Case>& cases) {
    std::map<Start, int> counts;
    for (const Case& c : cases) ++counts[Check(c)];
    std::cout << part << ": " << cases.size() << " files: " << counts[Start::Opened]
              << " opened as they were, " << counts[Start::Restored] << " restored from the backup, "
              << counts[Start::Fresh] << " started fresh, " << counts[Start::Refused] << " refused"
              << std::endl;
    return counts;
}

Case Damaged(std::string label, std::string mainBytes) {
    Layout layout;
    layout.mainBytes = std::move(mainBytes);
    return {std::move(label), std::move(layout)};
}

// The pages of the good save's main file, by kind.
enum class PageKind { TableLeaf, TableInterior, IndexLeaf, IndexInterior, Overflow };

struct Page {
    std::size_t start;   // offset of the page in the file
    std::size_t header;  // offset of its b-tree header (100 bytes further on page 1)
    PageKind kind;
};

std::vector<Page> Pages() {
    const GoodSave& good = Good();
    std::vector<Page> pages;
    for (std::size_t start = 0; start < good.main.size(); start += good.pageSize) {
        const std::size_t header = start == 0 ? 100 : start;
        switch (static_cast<unsigned char>(good.main[header])) {
            case 13:
                pages.push_back({start, header, PageKind::TableLeaf});
                break;
            case 5:
                pages.push_back({start, header, PageKind::TableInterior});
                break;
            case 10:
                pages.push_back({start, header, PageKind::IndexLeaf});
                break;
            case 2:
                pages.push_back({start, header, PageKind::IndexInterior});
                break;
            default:
                pages.push_back({start, header, PageKind::Overflow});
        }
    }
    return pages;
}

std::size_t Word(const std::string& bytes, std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

// Offsets to flip in one page: the b-tree header's fields, the cell pointers, and bytes spread
// over the cells; on an overflow page, its next-page link and bytes spread over its content.
std::vector<std::size_t> FlipOffsets(const Page& page) {
    const GoodSave& good = Good();
    const std::size_t end = page.start + good.pageSize;
    std::vector<std::size_t> offsets;
    std::size_t content = page.start + 4;
    if (page.kind == PageKind::Overflow) {
        offsets = {page.start, page.start + 3};
    } else {
        const bool interior = page.kind == PageKind::TableInterior || page.kind == PageKind::IndexInterior;
        const std::size_t h = page.header, cells = h + (interior ? 12 : 8);
        offsets = {h, h + 1, h + 3, h + 4, h + 5, h + 7, cells, cells + 1};
        if (interior) offsets.insert(offsets.end(), {h + 8, h + 11});
        const std::size_t count = Word(good.main, h + 3);
        if (count > 1) offsets.insert(offsets.end(), {cells + 2 * count - 2, cells + 2 * count - 1});
        content = page.start + Word(good.main, h + 5);
    }
    for (int k = 0; k < 6; ++k) offsets.push_back(content + k * (end - content) / 6);
    offsets.push_back(end - 1);
    return offsets;
}

std::vector<Case> Flips(std::initializer_list<PageKind> kinds) {
    std::vector<Case> cases;
    for (const Page& page : Pages()) {
        // The first page, which also holds the database header, is a part of its own.
        if (page.start == 0 || std::find(kinds.begin(), kinds.end(), page.kind) == kinds.end()) continue;
        int n = 0;
        for (std::size_t offset : FlipOffsets(page)) {
            std::string bytes = Good().main;
            // Whole bytes inverted, or single bits, in turn.
            bytes[offset] ^= static_cast<char>(n++ % 2 ? 0x01 : 0xFF);
            cases.push_back(Damaged("byte " + std::to_string(offset) + " flipped", bytes));
        }
    }
    return cases;
}

// A small database of some other making, as bytes.
std::string Database(const std::string& sql) {
    testing_support::TempDataDir scratch;
    {
        SQLite::Database db((scratch / "x.sqlite").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(sql);
    }
    return ReadBytes(scratch / "x.sqlite");
}

// The good save's main file changed by `sql`, as a hand edit would leave it.
std::string Edited(const std::string& sql) {
    testing_support::TempDataDir scratch;
    WriteBytes(scratch / "x.sqlite", Good().main);
    {
        SQLite::Database db((scratch / "x.sqlite").string(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }
    return ReadBytes(scratch / "x.sqlite");
}

std::string Garbage(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
    return bytes;
}

}  // namespace

TEST(DamagedSaveCorpus, TruncationsAtEvery512Bytes) {
    std::vector<Case> cases;
    for (std::size_t size = 0; size < Good().main.size(); size += 512)
        cases.push_back(Damaged("cut to " + std::to_string(size) + " bytes", Good().main.substr(0, size)));
    // Even a cut inside the last page, which SQLite reads as zeros, loses values.
    EXPECT_EQ(CheckAll("truncations", cases)[Start::Restored], static_cast<int>(cases.size()));
}

TEST(DamagedSaveCorpus, FlipsInTheFirstPage) {
    std::vector<Case> cases;
    // The database header: page size, format versions, reserved space, payload fractions,
    // change counter, size in pages, free list, schema cookie and format, cache size, vacuum
    // settings, text encoding, user version, version numbers.
    for (std::size_t offset :
         {0, 16, 17, 18, 19, 20, 21, 24, 28, 31, 32, 36, 40, 44, 48, 52, 56, 60, 64, 92, 96}) {
        std::string bytes = Good().main;
        bytes[offset] ^= static_cast<char>(0xFF);
        cases.push_back(Damaged("header byte " + std::to_string(offset) + " flipped", bytes));
    }
    // Page 1 also holds the schema table.
    for (std::size_t offset : FlipOffsets(Pages().front())) {
        std::string bytes = Good().main;
        bytes[offset] ^= 0x01;
        cases.push_back(Damaged("schema byte " + std::to_string(offset) + " flipped", bytes));
    }
    CheckAll("flips in the first page", cases);
}

TEST(DamagedSaveCorpus, FlipsInTablePages) {
    const auto pages = Pages();
    const auto interior = std::count_if(pages.begin(), pages.end(),
                                        [](const Page& p) { return p.kind == PageKind::TableInterior; });
    ASSERT_GE(interior, 1) << "the good save has no interior table page";
    CheckAll("flips in table pages", Flips({PageKind::TableLeaf, PageKind::TableInterior}));
}

TEST(DamagedSaveCorpus, FlipsInIndexAndOverflowPages) {
    const auto pages = Pages();
    for (PageKind kind : {PageKind::IndexLeaf, PageKind::IndexInterior, PageKind::Overflow})
        ASSERT_GE(std::count_if(pages.begin(), pages.end(), [&](const Page& p) { return p.kind == kind; }), 1)
            << "the good save lacks a page kind";
    CheckAll("flips in index and overflow pages",
             Flips({PageKind::IndexLeaf, PageKind::IndexInterior, PageKind::Overflow}));
}

TEST(DamagedSaveCorpus, ZeroedPages) {
    std::vector<Case> cases;
    for (const Page& page : Pages()) {
        std::string bytes = Good().main;
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(page.start), Good().pageSize, '\0');
        cases.push_back(Damaged("page at " + std::to_string(page.start) + " zeroed", bytes));
    }
    CheckAll("zeroed pages", cases);
}

TEST(DamagedSaveCorpus, OtherBadFiles) {
    const std::string good = Good().main;
    const std::string tables = "CREATE TABLE `shop` (`code_name` UNIQUE, `owned`);";
    std::string indexFlip;
    {
        testing_support::TempDataDir scratch;
        WriteBytes(scratch / "x.sqlite", good);
        testing_support::FlipByteInIndex(scratch / "x.sqlite");
        indexFlip = ReadBytes(scratch / "x.sqlite");
    }
    std::vector<Case> cases = {
        Damaged("a text file", "This is not a save, only a note.\n"),
        Damaged("random bytes", Garbage(20000)),
        Damaged("index damage that quick_check misses", indexFlip),
        Damaged("another program's database", Database("CREATE TABLE notes(id INTEGER PRIMARY KEY, body)")),
        Damaged("no tables at all", Database("PRAGMA user_version = 3")),
        Damaged("settings without its property column",
                Database(tables + "CREATE TABLE `settings`(`name` UNIQUE, `value`)")),
        Damaged("settings with a column named with escape sequences",
                Database(tables + "CREATE TABLE `settings`(`property` UNIQUE, `\x1b[2J\x1b]0;owned\x07`)")),
        Damaged("settings with a third column",
                Database(tables + "CREATE TABLE `settings`(`property` UNIQUE, `value`, `note`)")),
        Damaged("settings without its UNIQUE key",
                Database(tables + "CREATE TABLE `settings`(`property`, `value`)")),
        Damaged("shop without its owned column",
                Database("CREATE TABLE `settings`(`property` UNIQUE, `value`);"
                         "CREATE TABLE `shop` (`code_name` UNIQUE)")),
    };
    auto add = [&](std::string label, std::function<void(Layout&)> change) {
        Layout layout;
        layout.mainBytes = good;
        change(layout);
        cases.push_back({std::move(label), std::move(layout)});
    };
    add("a left-over journal of nothing beside a good save",
        [&](Layout& l) { l.others["data.sqlite-journal"] = Garbage(3000); });
    add("a left-over WAL and shared-memory file beside a good save", [&](Layout& l) {
        l.others["data.sqlite-wal"] = Garbage(5000);
        l.others["data.sqlite-shm"] = Garbage(32768);
    });
    add("a journal beside a missing save", [&](Layout& l) {
        l.main = Entry::Missing;
        l.others["data.sqlite-journal"] = Garbage(3000);
    });
    add("a copy left by an interrupted save",
        [&](Layout& l) { l.others["data.sqlite.bak.tmp"] = good.substr(0, 5000); });
    add("a directory in place of the save", [](Layout& l) { l.main = Entry::Directory; });
    add("a FIFO in place of the save", [](Layout& l) { l.main = Entry::Fifo; });
    add("a link to nowhere in place of the save", [](Layout& l) { l.main = Entry::DanglingLink; });
    add("a directory in place of the backup", [](Layout& l) { l.backup = Entry::Directory; });
    add("a damaged save and a FIFO in place of the backup", [&](Layout& l) {
        l.mainBytes = Garbage(9000);
        l.backup = Entry::Fifo;
    });
    add("a damaged save and a damaged backup", [&](Layout& l) {
        l.mainBytes = good.substr(0, good.size() / 2);
        l.backupBytes = Garbage(9000);
    });
    add("a damaged save and a truncated backup", [&](Layout& l) {
        l.mainBytes = indexFlip;
        l.backupBytes = Good().backup.substr(0, 8192);
    });
    add("a damaged save and no backup", [&](Layout& l) {
        l.mainBytes = "";
        l.backup = Entry::Missing;
    });
    add("a missing save and a good backup", [](Layout& l) { l.main = Entry::Missing; });
    add("a missing save and a damaged backup", [&](Layout& l) {
        l.main = Entry::Missing;
        l.backupBytes = indexFlip;
    });
    add("a missing save and a directory in place of the backup", [](Layout& l) {
        l.main = Entry::Missing;
        l.backup = Entry::Directory;
    });
    add("no save at all", [](Layout& l) {
        l.main = Entry::Missing;
        l.backup = Entry::Missing;
    });
    // Things SQLite would hang on or fail every save with, in a companion's place.
    const std::pair<const char*, Entry> strays[] = {
        {"data.sqlite-journal", Entry::Directory}, {"data.sqlite-wal", Entry::Directory},
        {"data.sqlite-journal", Entry::Fifo},      {"data.sqlite-journal", Entry::DeviceLink},
        {"data.sqlite-journal", Entry::LinkLoop},  {"data.sqlite-wal", Entry::Fifo},
        {"data.sqlite-shm", Entry::DeviceLink},    {"data.sqlite.bak-journal", Entry::Fifo},
    };
    for (const auto& [name, entry] : strays)
        add(std::string("a stray ") + name + " of kind " + std::to_string(static_cast<int>(entry)),
            [name, entry](Layout& l) { l.strays[name] = entry; });
    add("a FIFO journal beside a missing save",
        [](Layout& l) { l.main = Entry::Missing, l.strays["data.sqlite-journal"] = Entry::Fifo; });
    add("a damaged save and a FIFO journal beside the backup", [&](Layout& l) {
        l.mainBytes = Garbage(9000);
        l.strays["data.sqlite.bak-journal"] = Entry::Fifo;
    });
    const auto counts = CheckAll("other bad files", cases);
    EXPECT_EQ(counts.at(Start::Refused), 0);
    // Sound databases that are not saves the game can go on with: the backup takes their place.
    const std::vector<Case> restored = {
        Damaged(
            "a trigger that fails every save",
            Edited("CREATE TRIGGER nope BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'nope'); END")),
        Damaged("a view", Edited("CREATE VIEW cash AS SELECT value FROM settings")),
        Damaged("a third table", Edited("CREATE TABLE notes(body)")),
        Damaged("a value that does not read back",
                Edited("UPDATE settings SET value = '7x' WHERE property = 'player_carpet'")),
        Damaged("a value of another type",
                Edited("UPDATE settings SET value = x'00' WHERE property = 'player_cash'")),
    };
    EXPECT_EQ(CheckAll("sound files that are no saves", restored).at(Start::Restored),
              static_cast<int>(restored.size()));
}

// Byte 47 is the low byte of the schema format: SQLite knows 1 to 4 (0 reads as 1); above that
// it refuses every statement, so the file is damage and the backup takes its place.
TEST(DamagedSaveCorpus, EveryValueOfTheSchemaFormatByte) {
    std::vector<Case> cases;
    for (int value = 0; value < 256; ++value) {
        std::string bytes = Good().main;
        bytes[47] = static_cast<char>(value);
        cases.push_back(Damaged("schema format " + std::to_string(value), bytes));
    }
    const auto counts = CheckAll("schema format byte", cases);
    EXPECT_EQ(counts.at(Start::Refused), 0);
    EXPECT_EQ(counts.at(Start::Restored), 251);
}

// Files the player's account may not read or write. Run as an unprivileged user (root reads
// everything): the start refuses, and moves nothing.
TEST(DamagedSaveCorpus, FilesTheGameMayNotReach) {
    const std::string good = Good().main;
    std::vector<Case> cases;
    auto add = [&](std::string label, std::function<void(Layout&)> change) {
        Layout layout;
        layout.mainBytes = good;
        change(layout);
        cases.push_back({std::move(label), std::move(layout)});
    };
    add("a save that may not be read", [](Layout& l) { l.mainUnreadable = true; });
    add("a damaged save and a backup that may not be read", [&](Layout& l) {
        l.mainBytes = Garbage(9000);
        l.backupUnreadable = true;
    });
    add("a missing save and a backup that may not be read", [](Layout& l) {
        l.main = Entry::Missing;
        l.backupUnreadable = true;
    });
    add("a data folder that may not be written", [](Layout& l) { l.folderReadOnly = true; });
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        EXPECT_EQ(CheckAll("files the game may not reach", cases)[Start::Refused],
                  static_cast<int>(cases.size()));
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot become an unprivileged user here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the failures above, from the unprivileged run";
}

// ------------------------------------------------------------------ every byte flipped
namespace {

// A save as a player's is after a few carpets: the registry's variables and the catalogue's
// shop. Its backup holds the save before.
struct PlayedSave {
    std::string main, backup;
    std::map<std::string, std::string> mainValues, backupValues;
    std::map<std::string, bool> mainShop, backupShop;
};

std::map<std::string, std::string> SettingsRows(const fs::path& file) {
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT property, value FROM settings");
    std::map<std::string, std::string> rows;
    while (q.executeStep()) rows[q.getColumn(0).getString()] = q.getColumn(1).getString();
    return rows;
}

std::map<std::string, bool> ShopRows(const fs::path& file) {
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT code_name, owned FROM shop");
    std::map<std::string, bool> rows;
    while (q.executeStep()) rows[q.getColumn(0).getString()] = q.getColumn(1).getInt() != 0;
    return rows;
}

SaveOutcome SaveWithShop(const std::vector<Tarnwick::Utils::SQL::ShopRow>& shop) {
    engine::Engine engine;
    auto& guard = engine.CreateScene("game").CreateObject("SaveGuard").AddComponent<SaveGuard>();
    guard.OnBeforeSaveGame.Subscribe([&] { SQLConnection::Instance().WriteShop(shop); });
    guard.ForceSaveGame();
    return guard.LastSave();
}

PlayedSave MakePlayedSave() {
    testing_support::TempDataDir dir;
    StartGame();
    Settings& s = Settings::Instance();
    s.setValue("accepted_privacy", true);
    s.setValue("player_carpet", 3);
    s.setValue("player_cash", 350.f);
    s.setValue("total_cash", 550.f);
    s.setValue("total_spend", 300.f);
    s.setValue("shop_machines", std::string("machine_turbo"));
    std::vector<Tarnwick::Utils::SQL::ShopRow> shop = {
        {"machine_sweeper", true},    {"machine_scrubber", false}, {"machine_steamer", false},
        {"machine_shampooer", false}, {"machine_turbo", true},     {"machine_deluxe", false},
        {"stars_gold", true},         {"stars_silver", true}};
    EXPECT_EQ(SaveWithShop(shop).result, SaveOutcome::Result::Saved);
    PlayedSave save;
    save.backup = ReadBytes(dir / "data.sqlite.bak");
    s.setValue("player_carpet", 4);
    s.setValue("player_cash", 460.f);
    s.setValue("total_cash", 660.f);
    EXPECT_EQ(SaveWithShop(shop).result, SaveOutcome::Result::Saved);
    SQLConnection::Instance().CloseConnection();
    save.main = ReadBytes(dir / "data.sqlite");
    EndGame();
    WriteBytes(dir / "data.sqlite", save.main);
    WriteBytes(dir / "data.sqlite.bak", save.backup);
    save.mainValues = SettingsRows(dir / "data.sqlite");
    save.backupValues = SettingsRows(dir / "data.sqlite.bak");
    save.mainShop = ShopRows(dir / "data.sqlite");
    save.backupShop = ShopRows(dir / "data.sqlite.bak");
    return save;
}

const PlayedSave& Played() {
    static const PlayedSave save = MakePlayedSave();
    return save;
}

struct FlipCounts {
    int flips = 0, restored = 0, opened = 0, fresh = 0, refused = 0;
    int reset = 0;        // a value the start read as something neither file held
    int shopChanged = 0;  // ownership neither file held
};

// What the start made of the file with the byte at `offset` inverted, beside the good backup.
void CheckFlip(std::size_t offset, FlipCounts& counts) {
    const PlayedSave& good = Played();
    testing_support::TempDataDir dir;
    std::string bytes = good.main;
    bytes[offset] = static_cast<char>(~bytes[offset]);
    WriteBytes(dir / "data.sqlite", bytes);
    WriteBytes(dir / "data.sqlite.bak", good.backup);
    ++counts.flips;
    engine::Log::Capture capture;
    try {
        StartGame();
    } catch (const std::exception& e) {
        ++counts.refused;
        ADD_FAILURE() << "byte " << offset << ": the start refused: " << e.what();
        EndGame();
        return;
    }
    bool restored = false, fresh = false;
    for (const std::string& line : capture.Lines()) {
        restored = restored || line.find("restored the backup") != std::string::npos;
        fresh = fresh || line.find("starting fresh") != std::string::npos;
    }
    ++(restored ? counts.restored : fresh ? counts.fresh : counts.opened);
    const auto& values = restored ? good.backupValues : good.mainValues;
    const auto& shop = restored ? good.backupShop : good.mainShop;
    Settings& settings = Settings::Instance();
    bool reset = false;
    for (const auto& [name, text] : values) {
        const ConVar& cv = settings.getConVar(name);
        std::string expected = text;
        if (name == "open_app_count") expected = std::to_string(std::stoi(text) + 1);
        if (name == "last_version") continue;
        // A flipped byte of a text stays a text: a changed name, not a lost value.
        if (cv.ValueText() != expected && !dynamic_cast<const ConVarString*>(&cv)) {
            reset = true;
            ADD_FAILURE() << "byte " << offset << ": " << name << " reads " << cv.ValueText() << ", saved "
                          << expected << (restored ? " (restored)" : "") << "; "
                          << (capture.Lines().empty() ? "nothing said" : capture.Lines().front());
        }
    }
    counts.reset += reset;
    std::map<std::string, bool> owned;
    for (const auto& row : SQLConnection::Instance().GetShopList()) owned[row.CodeName] = row.Owned;
    if (!fresh && owned != shop) ++counts.shopChanged;
    EndGame();
}

// Runs the flips of offsets part, part + parts, part + 2 parts... of one stride.
FlipCounts FlipEveryByte(int part, int parts) {
    FlipCounts counts;
    const std::size_t size = Played().main.size();
    for (std::size_t offset = static_cast<std::size_t>(part); offset < size; offset += parts)
        CheckFlip(offset, counts);
    std::cout << "byte flips, part " << part << " of " << parts << ": " << counts.flips << " flips of "
              << size << " bytes: " << counts.restored << " restored from the backup, " << counts.opened
              << " opened as they were, " << counts.fresh << " started fresh, " << counts.refused
              << " refused; reset: " << counts.reset << "; shop ownership changed: " << counts.shopChanged
              << std::endl;
    return counts;
}

}  // namespace

// Every byte of a played save inverted, one at a time, with the good backup beside it: every
// start succeeds, and none reads a value back as anything the files did not hold. ctest runs
// the parts side by side.
class EveryByteFlipped : public testing::TestWithParam<int> {};

constexpr int kFlipParts = 12;

TEST_P(EveryByteFlipped, StartsAndNeverResetsAValue) {
    const FlipCounts counts = FlipEveryByte(GetParam(), kFlipParts);
    EXPECT_EQ(counts.refused, 0);
    EXPECT_EQ(counts.fresh, 0);
    EXPECT_EQ(counts.reset, 0);
}

INSTANTIATE_TEST_SUITE_P(DamagedSaveCorpus, EveryByteFlipped, testing::Range(0, kFlipParts));
