#pragma once
// The record of every owned or tracked thing: one per row of the item sheet.
#include <memory>

namespace ZQStruct {

class SLOTITEM {
public:
    SLOTITEM() = default;

    // A blank record that pads skill loadouts and is never saved.
    static SLOTITEM& Empty() {
        static SLOTITEM e;
        return e;
    }

    float StartSec = 0;
    int m_nSlot = 0;
    double MaxValue = 0;
    int Runcount = 0;
    int Attackcount = -1;

    int NItem() const { return _nItem; }
    void NItem(int id) {
        if (id != _nItem) {
            _nItem = id;
            m_bUpdated(true);
        }
    }
    double NCount() const { return _nCount; }
    void NCount(double v) {
        _nCount = v;
        _nCheckCount = v;
        m_bUpdated(true);
    }
    // The use state is the units digit of the raw use integer.
    int NUsed() const { return _Used % 10; }
    void NUsed(int v) {
        _Used = _Used - _Used % 10 + v;
        m_bUpdated(true);
    }
    int RawUsed() const { return _Used; }
    int NLevel() const { return _level; }
    void NLevel(int v) {
        _level = v;
        m_bUpdated(true);
    }

    bool m_bUpdated() const { return _updated; }
    void m_bUpdated(bool on) { _updated = on; }

    // The login build: no changed mark, no side effects.
    void Init(int used, int lv, int slot, int item) {
        m_nSlot = slot;
        _nItem = item;
        _nCount = 0;
        _Used = used;
        _level = lv;
        if (used == 1 && !(item >= 197 && item <= 217)) _nCount = 1;
    }

private:
    int _nItem = 0;
    double _nCount = 0;
    double _nCheckCount = 0;
    bool _updated = false;
    int _Used = 0;
    int _level = 0;
};

}  // namespace ZQStruct
