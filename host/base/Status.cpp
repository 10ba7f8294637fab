#include "host/base/Status.h"

namespace cad {

const char* statusText(Status s)
{
    switch (s) {
    case Status::ok: return "ok";
    case Status::notImplemented: return "notImplemented";
    case Status::notApplicable: return "notApplicable";
    case Status::invalidInput: return "invalidInput";
    case Status::outOfMemory: return "outOfMemory";
    case Status::invalidOpenState: return "invalidOpenState";
    case Status::nullObjectId: return "nullObjectId";
    case Status::nullObjectPointer: return "nullObjectPointer";
    case Status::noDatabase: return "noDatabase";
    case Status::nullEntityPointer: return "nullEntityPointer";
    case Status::illegalEntityType: return "illegalEntityType";
    case Status::keyNotFound: return "keyNotFound";
    case Status::duplicateKey: return "duplicateKey";
    case Status::invalidIndex: return "invalidIndex";
    case Status::alreadyInDb: return "alreadyInDb";
    case Status::invalidExtents: return "invalidExtents";
    case Status::invalidSymbolTableName: return "invalidSymbolTableName";
    case Status::invalidKey: return "invalidKey";
    case Status::wrongObjectType: return "wrongObjectType";
    case Status::wrongDatabase: return "wrongDatabase";
    case Status::endOfObject: return "endOfObject";
    case Status::endOfFile: return "endOfFile";
    case Status::notOpenForRead: return "notOpenForRead";
    case Status::notOpenForWrite: return "notOpenForWrite";
    case Status::notThatKindOfClass: return "notThatKindOfClass";
    case Status::invalidBlockName: return "invalidBlockName";
    case Status::invalidDxfCode: return "invalidDxfCode";
    case Status::invalidResBuf: return "invalidResBuf";
    case Status::badDxfSequence: return "badDxfSequence";
    case Status::filerError: return "filerError";
    case Status::cannotNestBlockDefs: return "cannotNestBlockDefs";
    case Status::dxfPartiallyRead: return "dxfPartiallyRead";
    case Status::dxfReadAborted: return "dxfReadAborted";
    case Status::fileNotFound: return "fileNotFound";
    case Status::fileAccessErr: return "fileAccessErr";
    case Status::fileSystemErr: return "fileSystemErr";
    case Status::wasErased: return "wasErased";
    case Status::permanentlyErased: return "permanentlyErased";
    case Status::wasOpenForRead: return "wasOpenForRead";
    case Status::wasOpenForWrite: return "wasOpenForWrite";
    case Status::wasOpenForNotify: return "wasOpenForNotify";
    case Status::wasNotifying: return "wasNotifying";
    case Status::onLockedLayer: return "onLockedLayer";
    case Status::notInDatabase: return "notInDatabase";
    case Status::degenerateGeometry: return "degenerateGeometry";
    case Status::regappIdNotFound: return "regappIdNotFound";
    case Status::atMaxReaders: return "atMaxReaders";
    case Status::lockViolation: return "lockViolation";
    case Status::notInitialized: return "notInitialized";
    case Status::invalidPlotInfo: return "invalidPlotInfo";
    case Status::cannotScaleNonUniformly: return "cannotScaleNonUniformly";
    case Status::notOnCurve: return "notOnCurve";
    case Status::makeMeProxy: return "makeMeProxy";
    case Status::failure: return "failure";
    }
    return "unknown";
}

} // namespace cad
