#pragma once

class CEntInfoTip;

// What the module keeps per document: the entity tooltip while it is on.
struct CDocData {
    CEntInfoTip* m_pEntInfoTip = nullptr;
};
