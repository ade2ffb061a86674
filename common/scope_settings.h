// The scope's front-panel settings as one object: what each channel's
// volts/div, coupling, probe and position are, the time/div chosen, the
// interpolation, the trigger's source, edge, switch and level, and the view
// options other parts of the program act on. Code outside the main window
// asks this object instead of reading the window's controls.
//
// Every change goes through Change() and ends in one notification to the
// observers (a change that leaves the values as they were tells nobody).
// Changes made while a Batch is open are told once, when the outermost
// batch closes. A change made by an observer while the observers are being
// told is told in a round of its own after the current one, so every
// observer sees every round in order.
#pragma once
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "common/module_state.h"

namespace scope_settings {

// Each enumeration's None stands for "no button of the group is down".
enum class Coupling { None = -1, Ac = 0, Dc = 1, Gnd = 2 };
enum class Probe { None = -1, X1 = 0, X10 = 1 };
enum class TriggerSource { None = -1, Ch1 = 0, Ch2 = 1, Ext = 2 };
enum class TriggerEdge { None = -1, Falling = 0, Rising = 1 };
enum class TriggerSwitch { None = -1, Off = 0, On = 1 };

// The interpolation the traces are drawn with at the two fastest time/div
// settings (from the time/div row chosen).
enum class FastInterpolation { None = 0, At200ns = 1, At100ns = 2 };

struct Channel {
    int voltsRow = 1;  // row of the volts/div table, -1 none
    Coupling coupling = Coupling::Dc;
    Probe probe = Probe::X1;
    int position = 0;  // vertical position slider
    bool operator==(const Channel&) const = default;
};

struct Values {
    std::array<Channel, 2> channels{};  // CH1, CH2
    // Row of the timebase table whose time/div button is down, -1 none.
    int timeDivRow = -1;
    // Rows of the timebase table of the two fastest time/div buttons;
    // the main window fills them in when it starts watching its panel.
    int timeDiv200nsRow = -1;
    int timeDiv100nsRow = -1;
    bool linearInterpolation = false;  // S/L down
    TriggerSource triggerSource = TriggerSource::Ch1;
    TriggerEdge triggerEdge = TriggerEdge::Rising;
    TriggerSwitch triggerSwitch = TriggerSwitch::Off;
    int triggerLevel = 128;         // trigger level slider
    // The view buttons "Oscilloscope" and "Spectrum Analyzer" (each down or up).
    bool oscilloscopeView = true;
    bool spectrumView = false;
    bool brightGrid = false;        // View > Bright Grid of the main window
    bool recorderShown = false;     // the recorder window is up (its channel switches are in force)

    const Channel& Ch(int ch) const { return channels[std::size_t(ch == 2 ? 1 : 0)]; }
    Channel& Ch(int ch) { return channels[std::size_t(ch == 2 ? 1 : 0)]; }
    FastInterpolation Fast() const;
    bool operator==(const Values&) const = default;
};

class Owner {
public:
    using Observer = std::function<void(const Values&)>;
    using Edit = std::function<void(Values&)>;

    const Values& Get() const { return values_; }

    // Applies `edit`; when the values changed, the observers are told (at
    // once, or when the outermost open batch closes).
    void Change(const Edit& edit);

    // Observers are told in the order they subscribed. The id undoes the
    // subscription; an unknown or repeated id is ignored.
    int Subscribe(Observer observer);
    void Unsubscribe(int id);

    // While one exists, changes collect into one notification.
    class Batch {
    public:
        explicit Batch(Owner& owner);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Owner& owner_;
    };

    // Start values, no observers.
    void Reset();

private:
    void Tell();

    Values values_{};
    std::vector<std::pair<int, Observer>> observers_;
    int nextId_ = 1;
    int batchDepth_ = 0;
    bool pending_ = false;   // a change not told yet
    bool telling_ = false;   // the observers are being told
};

// ---- definitions ----

inline FastInterpolation Values::Fast() const {
    if (timeDivRow < 0) return FastInterpolation::None;
    if (timeDivRow == timeDiv200nsRow) return FastInterpolation::At200ns;
    if (timeDivRow == timeDiv100nsRow) return FastInterpolation::At100ns;
    return FastInterpolation::None;
}

inline void Owner::Change(const Edit& edit) {
    Values next = values_;
    edit(next);
    if (next == values_) return;
    values_ = next;
    pending_ = true;
    if (batchDepth_ == 0) Tell();
}

inline void Owner::Tell() {
    // A change made by an observer sets pending_ again; its round follows
    // this one instead of nesting inside it.
    if (telling_) return;
    telling_ = true;
    while (pending_) {
        pending_ = false;
        const auto observers = observers_;  // observers may subscribe or leave while told
        for (const auto& [id, observer] : observers) {
            const bool stillSubscribed = std::any_of(observers_.begin(), observers_.end(),
                                                     [id = id](const auto& o) { return o.first == id; });
            if (stillSubscribed) observer(values_);
        }
    }
    telling_ = false;
}

inline int Owner::Subscribe(Observer observer) {
    const int id = nextId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

inline void Owner::Unsubscribe(int id) {
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

inline Owner::Batch::Batch(Owner& owner) : owner_(owner) { ++owner_.batchDepth_; }

inline Owner::Batch::~Batch() {
    if (owner_.batchDepth_ > 0 && --owner_.batchDepth_ == 0 && owner_.pending_) owner_.Tell();
}

inline void Owner::Reset() {
    values_ = Values{};
    observers_.clear();
    // Ids keep counting, so an id kept from before the reset undoes nothing.
    batchDepth_ = 0;
    pending_ = false;
    telling_ = false;
}

}  // namespace scope_settings

inline scope_settings::Owner scopeSettings;
inline const bool kScopeSettingsKept = module_state::Register([] { scopeSettings.Reset(); });
