#pragma once
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Texture2D.h"
#include "lib/ZQCallbacks.h"

// Captures of what a camera draws into its target texture, trimmed to the
// part that differs from the camera's background.
class ZQCapture {
public:
    // The file the next saved capture goes to (inside the private data folder).
    static std::string m_szPath;

    // The trimmed picture goes to the callback at the end of this frame;
    // nothing comes when the picture is all background.
    static void MakeTexture(engine::Camera* cam, ResultFuction cbfuc);
    // The same, saved as a PNG file at the path.
    static void MakeFile(engine::Camera* cam, const std::string& szPath);
    // Writes the texture as PNG to m_szPath, replacing the file.
    static void SaveFuction(std::shared_ptr<engine::Texture2D> kTexture);

    // The bounding box of the pixels whose red, green and blue are not all
    // within 0.001 of bg, copied out with pixels exactly equal to bg made
    // transparent black and the others opaque; nothing when the box is at
    // most one pixel wide.
    static std::shared_ptr<engine::Texture2D> Trim(const engine::Texture2D& shot, engine::Color bg);
};
