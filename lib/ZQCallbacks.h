#pragma once
// The callback types the whole game passes around.
#include <functional>
#include <memory>
#include <string>

#include "engine/Json.h"

namespace engine {
class GameObject;
}

// One-shot reply of a server request, and other JSON callbacks.
using RECEIVEFUCION = std::function<void(const engine::Json& data)>;
// A success flag and a JSON object (server database lookups).
using RECEIVEFUCIONRETSULT = std::function<void(bool success, const engine::Json& data)>;
// A success flag and a JSON array (server list queries).
using RECEIVEFUCIONRETSULTARRAY = std::function<void(bool success, const engine::Json& list)>;
// Value getters bound by key in the value views.
using GETVALUESTRING = std::function<std::string()>;
// Per-file callback of ZQLib::DirectoryFuction: full path, file name.
using FileFuction = std::function<void(const std::string& fullPath, const std::string& fileName)>;
// Yes/no completion.
using CallBackFunctionRet = std::function<void(bool success)>;
// Plain completion.
using CallBackFunction = std::function<void()>;
using CallBackCloseEvent = std::function<void(engine::GameObject* object)>;
using CallBack_EventFuc = std::function<bool(const std::string& a, const std::string& b)>;
using DgOKFuction = std::function<void()>;
using DgCancelFuction = std::function<void()>;

namespace engine {
class Texture2D;
}
// A finished capture (lib/ZQCapture.h).
using ResultFuction = std::function<void(std::shared_ptr<engine::Texture2D> texture)>;
