#pragma once
// What the picture tests share: a camera drawing into a target texture,
// flat coloured boxes for it to draw, and libpng's own reader, as any
// picture viewer would open our files.
#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MemoryStream.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"

namespace zqtest {

// An orthographic camera over a side x side target (none when target is
// false), one world unit per pixel.
inline engine::Camera* PictureCamera(int side, engine::Color background, bool target = true) {
    engine::GameObject* g = engine::GameObject::Create("Cam");
    g->transform().position({0, 0, -10});
    auto* cam = g->AddComponent<engine::Camera>();
    cam->orthographic(true);
    cam->orthographicSize(static_cast<float>(side) / 2);
    cam->backgroundColor(background);
    if (target) cam->targetTexture(std::make_shared<engine::RenderTexture>(side, side, 24));
    return cam;
}

// A sliced sprite of one colour: a flat box of that size to the camera.
inline engine::SpriteRenderer* FlatBox(const char* name, engine::Vector3 at, engine::Vector2 size,
                                       engine::Color c) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform().position(at);
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->drawMode(engine::SpriteDrawMode::Sliced);
    sr->size(size);
    sr->color(c);
    return sr;
}

struct Decoded {
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
};

// Reads with libpng from memory, or from a file when path is given.
inline Decoded ReadPng(const engine::Bytes* bytes, const std::filesystem::path* path = nullptr) {
    Decoded d;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    const bool begun = path ? png_image_begin_read_from_file(&image, path->c_str())
                            : png_image_begin_read_from_memory(&image, bytes->data(), bytes->size());
    if (!begun) return d;
    image.format = PNG_FORMAT_RGBA;
    d.rgba.resize(PNG_IMAGE_SIZE(image));
    d.ok = png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr) != 0;
    d.width = image.width;
    d.height = image.height;
    return d;
}
inline Decoded ReadPng(const engine::Bytes& bytes) { return ReadPng(&bytes); }
inline Decoded ReadPngFile(const std::filesystem::path& path) { return ReadPng(nullptr, &path); }

}  // namespace zqtest
