/*
 * Turns a camera picture into a trimmed texture or a PNG file. MakeTexture hands the work to a
 * CaptrueObject on a new object; MakeFile does the same with SaveFuction as the callback. Trim is
 * the pixel work: find the box, then copy it.
 */
#include "lib/ZQCapture.h"

#include <algorithm>

#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/ImageConversion.h"
#include "engine/Log.h"
#include "lib/CaptrueObject.h"
#include "lib/ZQDataPath.h"
#include "lib/ZQMath.h"

std::string ZQCapture::m_szPath;

void ZQCapture::MakeTexture(engine::Camera* cam, ResultFuction cbfuc) {
    auto* holder = engine::GameObject::Create("ZQCapture");
    holder->AddComponent<CaptrueObject>()->MakeTexture(cam, std::move(cbfuc));
}

void ZQCapture::MakeFile(engine::Camera* cam, const std::string& szPath) {
    // The path waits in this shared field until SaveFuction reads it, so one file capture has to
    // finish before the next is asked for.
    m_szPath = szPath;
    MakeTexture(cam, &ZQCapture::SaveFuction);
}

void ZQCapture::SaveFuction(std::shared_ptr<engine::Texture2D> kTexture) {
    if (!kTexture) return;
    const auto path = ZQDataPath(m_szPath, "ZQCapture.SaveFuction");
    if (!path) return;
    const auto png = engine::ImageConversion::EncodeToPNG(*kTexture);
    if (!png) return;
    std::error_code ec;
    std::filesystem::create_directories(path->parent_path(), ec);
    engine::DataFolder::WriteFile(*path, *png);
}

std::shared_ptr<engine::Texture2D> ZQCapture::Trim(const engine::Texture2D& shot, engine::Color bg) {
    const int w = shot.width, h = shot.height;
    auto isBackground = [&](int x, int y) { return ZQMath::IsEqual(shot.GetPixel(x, y), bg); };
    // Starting values that any found pixel replaces. An all-background picture keeps them, and 0 -
    // 10000 + 1 is then caught by the width test below.
    int left = 10000, bottom = 10000, right = 0, top = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            if (!isBackground(x, y)) {
                left = std::min(left, x);
                break;
            }
        for (int x = w - 1; x >= 0; --x)
            if (!isBackground(x, y)) {
                right = std::max(right, x);
                break;
            }
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            if (!isBackground(x, y)) {
                bottom = std::min(bottom, y);
                break;
            }
        for (int y = h - 1; y >= 0; --y)
            if (!isBackground(x, y)) {
                top = std::max(top, y);
                break;
            }
    }
    if (right - left + 1 <= 1) return nullptr;
    auto out = std::make_shared<engine::Texture2D>(right - left + 1, top - bottom + 1, engine::TextureFormat::RGBA32,
                                                   false);
    for (int y = bottom; y <= top; ++y)
        for (int x = left; x <= right; ++x) {
            engine::Color c = shot.GetPixel(x, y);
            const float dr = c.r - bg.r, dg = c.g - bg.g, db = c.b - bg.b, da = c.a - bg.a;
            // Squared distance over all four channels. One step of an 8-bit channel gives about
            // 0.000015, far above this limit, so only practically identical colours become
            // transparent.
            if (dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f)
                c = engine::Color::clear();
            else
                c.a = 1;
            out->SetPixel(x - left, y - bottom, c);
        }
    out->Apply(false);
    return out;
}
