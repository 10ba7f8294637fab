#pragma once

#include "host/CadApi.h"

namespace cad {

// Result of host operations. Values quoted by the system (0 ok, 23 for a
// refused duplicate, 301 make-me-proxy) keep their numbers; the others are
// the host's own.
enum class Status : int {
    ok = 0,
    notImplemented = 1,
    notApplicable = 2,
    invalidInput = 3,
    outOfMemory = 6,
    invalidOpenState = 8,
    nullObjectId = 16,
    nullObjectPointer = 15,
    noDatabase = 17,
    nullEntityPointer = 19,
    illegalEntityType = 20,
    keyNotFound = 21,
    duplicateKey = 23,
    invalidIndex = 24,
    alreadyInDb = 25,
    invalidExtents = 29,
    invalidSymbolTableName = 31,
    invalidKey = 32,
    wrongObjectType = 33,
    wrongDatabase = 34,
    endOfObject = 39,
    endOfFile = 40,
    notOpenForRead = 43,
    notOpenForWrite = 44,
    notThatKindOfClass = 45,
    invalidBlockName = 46,
    invalidDxfCode = 49,
    invalidResBuf = 50,
    badDxfSequence = 51,
    filerError = 52,
    cannotNestBlockDefs = 58,
    dxfPartiallyRead = 61,
    dxfReadAborted = 62,
    fileNotFound = 70,
    fileAccessErr = 72,
    fileSystemErr = 73,
    wasErased = 80,
    permanentlyErased = 81,
    wasOpenForRead = 82,
    wasOpenForWrite = 83,
    wasOpenForNotify = 86,
    wasNotifying = 87,
    onLockedLayer = 88,
    notInDatabase = 90,
    degenerateGeometry = 94,
    regappIdNotFound = 97,
    atMaxReaders = 100,
    lockViolation = 120,
    notInitialized = 131,
    invalidPlotInfo = 140,
    cannotScaleNonUniformly = 160,
    notOnCurve = 170,
    makeMeProxy = 301,
    failure = 20050,
};

CAD_API const char* statusText(Status s);

inline bool isOk(Status s) { return s == Status::ok; }

} // namespace cad
