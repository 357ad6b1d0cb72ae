// ZQFile readers on arbitrary bytes, in an order chosen by the input itself:
// every read stays inside the buffer and a bad length is a ZQFileError.
#include <cstddef>
#include <cstdint>

#include "lib/ZQFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    auto stream = std::make_shared<engine::MemoryStream>(engine::Bytes(data + 1, data + size));
    ZQFile f(stream);
    uint8_t plan = data[0];
    for (int step = 0; step < 32 && f.GetPosition() <= static_cast<int64_t>(stream->data.size()); ++step) {
        try {
            switch ((plan + step) % 12) {
                case 0: (void)f.GetByte(); break;
                case 1: (void)f.GetInt16(); break;
                case 2: (void)f.GetInt32(); break;
                case 3: (void)f.GetInt64(); break;
                case 4: (void)f.GetDouble(); break;
                case 5: (void)f.GetString(); break;
                case 6: (void)f.GetStringLong(); break;
                case 7: (void)f.GetBuffer(); break;
                case 8: (void)f.GetBuffer(f.GetByte()); break;
                case 9: f.GetBufferSkip(); break;
                case 10: {
                    engine::Bytes into(64);
                    f.GetBufferByBuffer(&into);
                    break;
                }
                case 11: (void)f.GetChar(); break;
            }
        } catch (const ZQFileError&) {
        }
    }
    return 0;
}
