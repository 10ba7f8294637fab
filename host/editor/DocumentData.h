#pragma once

#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"

#include <memory>

namespace cad {

// A record of type T per document, made (default-constructed) on first use
// and released with its document. Declare one object per kind of record.
template <class T> class DocumentData {
public:
    // The record of the document (the current one when null); null when
    // there is no document.
    T* get(Document* doc = nullptr)
    {
        if (!doc)
            doc = DocumentManager::instance().curDocument();
        if (!doc)
            return nullptr;
        auto value = doc->data(this);
        if (!value) {
            value = std::make_shared<T>();
            doc->setData(this, value);
        }
        return static_cast<T*>(value.get());
    }
    void erase(Document* doc) { doc->setData(this, nullptr); }
};

} // namespace cad
