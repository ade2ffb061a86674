// A two-channel record in "ShareDSOData": written whole by Lumetra, read by
// the control library. The writer makes the sequence slot odd, writes the
// record, makes it even again and then sets DataReady; a reader copies a
// half only between two equal, even readings of the sequence, so it never
// mixes two records.
#pragma once
#include <cstdint>

#include "bridge/shared_blocks.h"

namespace shm {

struct RecordHeader {
    std::int32_t rate = 0;
    std::int32_t ch1FullScale = 0, ch2FullScale = 0;
    std::int32_t ch1Ground = 0, ch2Ground = 0;
};

// Publishes the record: CH2 codes from codes[0..4095], CH1 codes from
// codes[4096..8191], DataReady set last.
void PublishRecord(SharedBlock& block, const RecordHeader& header, const std::int32_t* codes);

// Copies the half that starts at `first` (dso::kCh1 or dso::kCh2, 4099
// slots) after clearing DataReady, so a record published during the copy is
// announced again. Retries a copy that overlapped a write a bounded number
// of times (a writer that died mid-record leaves the sequence odd: the last
// copy is then kept). True when the copy is one whole record; false when
// the block is not open or the retries ran out.
bool ReadRecordHalf(SharedBlock& block, int first, std::int32_t* out);

}  // namespace shm
