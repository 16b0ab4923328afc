/*
 * Ties the flushing of repeated-record counts to engine callbacks; the counts live in memory, so
 * pausing, losing focus and destruction write every lagging summary.
 */
#include "services/service_records.h"

#include "services/service_files.h"

namespace services {

void ServiceRecords::OnEndOfFrame() {
    FlushDueRepeatingRecords();
}

void ServiceRecords::OnApplicationPause(bool paused) {
    if (paused) FlushRepeatingRecords();
}

void ServiceRecords::OnApplicationFocus(bool focused) {
    if (!focused) FlushRepeatingRecords();
}

void ServiceRecords::OnDestroy() {
    FlushRepeatingRecords();
}

}  // namespace services
