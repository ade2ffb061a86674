// The history bar: replaying one of the last 1001 records from the
// history ring, and the history files (*.hst) that hold the whole ring,
// oldest record first, 8193 bytes per record and no header.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "common/types.h"

constexpr int kHistoryRecords = 1001;
constexpr std::size_t kHistoryRecordBytes = 8193;
constexpr std::size_t kHistoryFileBytes = kHistoryRecords * kHistoryRecordBytes;  // 8,201,193

// The ring column shown at bar position `position` (1000 the newest
// record, 0 the oldest) for a ring whose next column is `writeIndex`.
int HistoryColumnAt(int position, int writeIndex, int historyLength);

// The ring as a file's bytes: record r is column (writeIndex + r) mod 1001.
std::string HistoryFileBytes(int writeIndex);
// Reads a history file whole. Anything but a readable regular file of
// exactly 8,201,193 bytes is refused: false, with the reason in `error`,
// and `records` untouched. Never reads more than one byte past that size.
bool ReadHistoryFile(const std::string& path, std::vector<byte>& records, std::string& error);
// Puts the records of a file into ring columns 0..1000 in file order.
void StoreHistoryRecords(const std::vector<byte>& records);

// Both history bars to 1000, then the newest record replayed.
void ShowNewestHistoryRecord();
// Enables, positions (RecordPipeline.History.BarLive cleared meanwhile) and shows the
// history bars of both windows; the hint state of both.
void ShowHistoryHintState();

// The history bars of both windows.
void SetHistoryBarsEnabled(bool enabled);
