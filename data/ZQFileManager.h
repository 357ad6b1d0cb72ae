#pragma once
#include "ui/ZQManager.h"

// Owner of the packed data file.
class ZQFileManager : public ZQManager<ZQFileManager> {
    ENGINE_COMPONENT(ZQFileManager, ZQManager<ZQFileManager>)
public:
    // Loads the packed data file; the manager stays uncreated.
    void Create() override;
};
