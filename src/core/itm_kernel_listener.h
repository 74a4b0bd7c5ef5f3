#pragma once

namespace listora {

class Stream;

// Told by the kernel around saves, after loads and at the outermost BeginUpdate/EndUpdate.
// The stream is the database file, or none when a load ran without one.
class ITMKernelListener {
public:
    virtual ~ITMKernelListener() = default;

    virtual void OnBeforeSave(listora::Stream* stream) = 0;
    virtual void OnAfterSave(listora::Stream* stream) = 0;
    virtual void OnAfterLoad(listora::Stream* stream, bool sameVersion) = 0;
    virtual void OnBeginUpdate() = 0;
    virtual void OnEndUpdate() = 0;
};

} // namespace listora
