#pragma once
// The state of one slot of the parameter registry; the values are part of what the
// parameter lister shows.

enum EParamBucketInfo : int {
    pbiFree = 0,
    pbiRegistered = 1,
    pbiPreRegistered = 2,  // accepted by lookups like a registered slot; nothing sets it
    pbiDeleted = 3,        // unregistered
};
