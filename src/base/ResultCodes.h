#pragma once
// Result codes of every operation of the library: 0 is success, a negative value a failure.
// Callers test with Failed() / Succeeded(); no exception ever crosses a boundary.

#include <cstdint>

using Result = int32_t;

constexpr Result ResultFromBits(uint32_t bits) { return static_cast<Result>(bits); }

constexpr Result ResultOk = 0;
constexpr Result ResultFailure = ResultFromBits(0x80000000u);

// Conflict resolution.
constexpr Result ResultConflictResolved = ResultFromBits(0x80010007u);
constexpr Result ResultConflictRejected = ResultFromBits(0x80010008u);

// Watermark store.
constexpr Result ResultWatermarkFirst = ResultFromBits(0x80010000u);
constexpr Result ResultWatermarkUnknownBox = ResultWatermarkFirst;          // a check box the panel does not have
constexpr Result ResultWatermarkNoSelection = ResultFromBits(0x80010001u); // delete without a selected watermark
constexpr Result ResultWatermarkBadRecord = ResultFromBits(0x80010002u);   // a stored record that is not whole

// Registry records.
constexpr Result ResultRecordNotWritten = ResultFromBits(0x80010003u);
constexpr Result ResultRecordNotDeleted = ResultFromBits(0x80010004u);
constexpr Result ResultLetteredNotWritten = ResultFromBits(0x80010005u);
constexpr Result ResultLetteredNotRead = ResultFromBits(0x80010006u);

// Text file.
constexpr Result ResultFileNoObject = ResultFromBits(0x800a0000u);
constexpr Result ResultFileNotOpened = ResultFromBits(0x800a0001u);
constexpr Result ResultFileNotCreated = ResultFromBits(0x800a0002u);
constexpr Result ResultFileNotOpen = ResultFromBits(0x800a0003u);
constexpr Result ResultFileBadMode = ResultFromBits(0x800a0004u);
// A write that wrote fewer bytes than asked, or failed outright: a short write is a failure,
// never a success with a smaller count (TextFile.cpp).
constexpr Result ResultFileWriteFailed = ResultFromBits(0x800a0005u);
constexpr Result ResultFileEmpty = ResultFromBits(0x800a0007u);

constexpr bool Failed(Result r) { return r < 0; }
constexpr bool Succeeded(Result r) { return r >= 0; }
