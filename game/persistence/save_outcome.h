#pragma once
// What one save achieved: the save scheduler keeps the latest, and the end of a run reports it.
#include <string>

namespace Tarnwick::Sallowby::Save {

struct SaveOutcome {
    enum class Result {
        None,         // no save has run yet
        Saved,        // everything written and the backup renewed
        BackupKept,   // everything written, but the backup could not be renewed: it keeps an older save
        NotSaved,     // the file keeps the previous save; this save's progress is only in memory
        SaveRemoved,  // the save files were deleted on purpose; nothing is written any more
    };
    Result result = Result::None;
    std::string reason;  // why the backup or the save failed, in one line

    bool Failed() const { return result == Result::BackupKept || result == Result::NotSaved; }
    bool operator==(const SaveOutcome&) const = default;
};

}  // namespace Tarnwick::Sallowby::Save
