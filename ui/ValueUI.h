#pragma once
#include <string>

#include "data/SLOTITEM.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "lib/ZQCallbacks.h"

// A view bound by key to one of the game's values: it shows the value on the
// control it sits on and refreshes on enable, on its window's open, on a
// timer and when the data it reads announces a change.
class ValueUI : public engine::Component {
    ENGINE_COMPONENT(ValueUI, engine::Component)
public:
    enum class UITYPE {
        AUTO = 0,  // resolved on wake; a view that stays AUTO shows nothing
        TEXT = 1,
        SLIDER = 2,
        FACE = 3,
        TEXTURE = 4,
        ICON = 5,
        SPRITE = 6,
        SPRITESLIDER = 7,
        ITEMSLOT = 8,
        SHOWHIDE = 9,
        INC_NUMBER = 10,
    };

    // Start and length of a timed bar read by the rate key "남은시간"; the
    // game itself never sets them.
    inline static float g_fStartTimer = 0;
    inline static float g_fLifeTimer = 0;
    // The mail badge: unread mail exists.
    inline static bool g_bMailflag = false;
    // The item the current item dialog works on.
    inline static ZQStruct::SLOTITEM* g_SelectSlotItem = nullptr;

    // Variant of the keys that have variants.
    int m_nNumber = 0;
    std::string m_szValues;
    // Display pattern of a text view; "{0}" takes the value.
    std::string m_szFormat;
    // A second view whose value is this one's maximum.
    engine::Handle<ValueUI> m_gMaxValue;
    bool m_bAutoUpdated = false;
    float m_fDelay = 0.3f;
    UITYPE m_Type = UITYPE::AUTO;
    engine::Handle<engine::Text> m_kText;
    engine::Handle<engine::Slider> m_kSlider;
    engine::Handle<engine::RawImage> m_kRawImage;
    engine::Handle<engine::Image> m_kSprite;
    // The number the count last settled on, and the target of the running count.
    int m_nTempValue = 0;
    int m_nTempMaxValue = 0;
    bool m_bTempRun = false;
    GETVALUESTRING GetFunction;
    // A pop-in or pop-out is running.
    bool m_bDWTFlag = false;

    ValueUI() = default;
    // A copy takes the configuration; it binds its own getter and starts idle.
    ValueUI(const ValueUI& o);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Reads the value again and shows it.
    virtual void UpdateData();
    std::string GetValue();
    // Binds the getter of the key on first use; later calls use it whatever the key.
    std::string GetValueString(const std::string& key);
    float GetValueRate(const std::string& key);
    void SetValueFunction(GETVALUESTRING getter);
    // Ends a running count on its target.
    void EndTask();

    engine::Routine IRun();
    engine::Routine IncRun();

    // The keys in binding order.
    static constexpr int kKeyCount = 103;
    static const char* const* Keys();

private:
    using Getter = std::string (ValueUI::*)();
    static const Getter* Getters();

    void ShowHide(const std::string& value);
    void PopOut(engine::GameObject* visible);
    void IncNumber(const std::string& value);
    void WriteNumber(int n);
    // Registers this view's refresh with the currency manager's change list.
    void SubscribeCoins();
    void SubscribeLevelUp();
    // A balance shown whole or in general form; a picture view of a currency
    // with a picture name gets that name.
    std::string Coin(int coin, bool general, const char* picture);

    std::string _GetValue1();
    std::string _GetValue2();
    std::string _GetValue3();
    std::string _GetValue4();
    std::string _GetValue5();
    std::string _GetValue6();
    std::string _GetValue7();
    std::string _GetValue8();
    std::string _GetValue9();
    std::string _GetValue10();
    std::string _GetValue11();
    std::string _GetValue12();
    std::string _GetValue13();
    std::string _GetValue14();
    std::string _GetValue15();
    std::string _GetValue16();
    std::string _GetValue17();
    std::string _GetValue18();
    std::string _GetValue19();
    std::string _GetValue20();
    std::string _GetValue21();
    std::string _GetValue22();
    std::string _GetValue23();
    std::string _GetValue24();
    std::string _GetValue25();
    std::string _GetValue26();
    std::string _GetValue27();
    std::string _GetValue28();
    std::string _GetValue29();
    std::string _GetValue30();
    std::string _GetValue31();
    std::string _GetValue32();
    std::string _GetValue33();
    std::string _GetValue34();
    std::string _GetValue35();
    std::string _GetValue36();
    std::string _GetValue37();
    std::string _GetValue38();
    std::string _GetValue39();
    std::string _GetValue40();
    std::string _GetValue41();
    std::string _GetValue42();
    std::string _GetValue43();
    std::string _GetValue44();
    std::string _GetValue45();
    std::string _GetValue46();
    std::string _GetValue47();
    std::string _GetValue48();
    std::string _GetValue49();
    std::string _GetValue50();
    std::string _GetValue51();
    std::string _GetValue52();
    std::string _GetValue53();
    std::string _GetValue54();
    std::string _GetValue55();
    std::string _GetValue56();
    std::string _GetValue57();
    std::string _GetValue58();
    std::string _GetValue59();
    std::string _GetValue60();
    std::string _GetValue61();
    std::string _GetValue62();
    std::string _GetValue63();
    std::string _GetValue64();
    std::string _GetValue65();
    std::string _GetValue66();
    std::string _GetValue67();
    std::string _GetValue68();
    std::string _GetValue69();
    std::string _GetValue70();
    std::string _GetValue71();
    std::string _GetValue72();
    std::string _GetValue73();
    std::string _GetValue74();
    std::string _GetValue75();
    std::string _GetValue76();
    std::string _GetValue77();
    std::string _GetValue78();
    std::string _GetValue79();
    std::string _GetValue80();
    std::string _GetValue81();
    std::string _GetValue82();
    std::string _GetValue83();
    std::string _GetValue84();
    std::string _GetValue85();
    std::string _GetValue86();
    std::string _GetValue87();
    std::string _GetValue88();
    std::string _GetValue89();
    std::string _GetValue90();
    std::string _GetValue91();
    std::string _GetValue92();
    std::string _GetValue93();
    std::string _GetValue94();
    std::string _GetValue95();
    std::string _GetValue96();
    std::string _GetValue97();
    std::string _GetValue98();
    std::string _GetValue99();
    std::string _GetValue100();
    std::string _GetValue101();
    std::string _GetValue102();
    std::string _GetValue103();
};
