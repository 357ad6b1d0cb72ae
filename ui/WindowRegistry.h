#pragma once
// Windows reached by their class name. A row or a page button that opens
// the window of another feature calls it here: it needs none of that
// window's headers, and while the window is not in the scene the call is
// logged and does nothing.
#include <memory>
#include <string>
#include <vector>

#include "data/SLOTITEM.h"
#include "engine/Component.h"

class BaseUI;

namespace windows {

// The window component of that class in the loaded scenes, hidden ones
// included; nothing when there is none.
BaseUI* Find(const std::string& name);
// Calls the window's operation by name; false, logged, when the window or
// its operation is not there.
bool Call(const std::string& name, const std::string& op, const engine::MethodArg& arg = {});
// Opens the window ("Show" with the argument when it takes one, else "Open").
bool Open(const std::string& name, const engine::MethodArg& arg = {});
// The window's own refresh and close; nothing (logged) when it is not there.
bool Refresh(const std::string& name);
bool Close(const std::string& name);

}  // namespace windows

// A window that offers the records it lists to the item lists.
class IItemListSource {
public:
    virtual const std::vector<std::shared_ptr<ZQStruct::SLOTITEM>>& ItemList() const = 0;

protected:
    ~IItemListSource() = default;
};
