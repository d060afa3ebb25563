#pragma once
// Input of one frame: the primary pointer (mouse button 0 or the first touch), keys, the
// joystick axes and the screen size. An InputSource fills it at the start of every frame.
#include <bitset>
#include <cstdint>
#include <deque>

#include "platform/math/Vector2.h"

namespace Engine {

// Key codes: printable keys use their lower-case ASCII code; the others follow.
enum class KeyCode : uint16_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = '0',
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 256,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

inline constexpr size_t KeyCodeCount = static_cast<size_t>(KeyCode::Count);

// What a source reports for one frame.
struct InputFrame {
    bool PointerHeld = false;      // held at the end of the frame
    bool PointerPressed = false;   // went down during the frame
    bool PointerReleased = false;  // went up during the frame
    Vector2 PointerPosition{};     // pixels, origin bottom-left
    std::bitset<KeyCodeCount> KeysHeld;
    std::bitset<KeyCodeCount> KeysPressed;
    Vector2 Joystick{};  // each axis in [-1, 1]
    Vector2 ScreenSize{1080, 1920};
    bool QuitRequested = false;

    InputFrame& Press(KeyCode k) {
        KeysPressed.set(static_cast<size_t>(k));
        KeysHeld.set(static_cast<size_t>(k));
        return *this;
    }
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills the frame's input; `previous` is last frame's, for sources that only know held state.
    virtual void Poll(InputFrame& frame, const InputFrame& previous) = 0;
};

// A source that plays frames queued by a test or an autoplay script, one per frame. When the queue
// is empty it holds the last pointer, keys and joystick without new presses or releases.
class ScriptedInput final : public InputSource {
public:
    void Push(const InputFrame& frame) { _queue.push_back(frame); }
    // Convenience: n frames holding the joystick at `axes`.
    void PushJoystick(Vector2 axes, int frames = 1);
    void PushPointerDown(Vector2 position);
    void PushPointerUp(Vector2 position);
    size_t Pending() const { return _queue.size(); }
    void Poll(InputFrame& frame, const InputFrame& previous) override;

private:
    std::deque<InputFrame> _queue;
};

class Input {
public:
    bool GetMouseButtonDown(int button) const { return button == 0 && _frame.PointerPressed; }
    bool GetMouseButton(int button) const { return button == 0 && _frame.PointerHeld; }
    bool GetMouseButtonUp(int button) const { return button == 0 && _frame.PointerReleased; }
    Vector2 MousePosition() const { return _frame.PointerPosition; }
    bool GetKeyDown(KeyCode key) const { return Bit(_frame.KeysPressed, key); }
    bool GetKey(KeyCode key) const { return Bit(_frame.KeysHeld, key); }
    Vector2 Joystick() const { return _frame.Joystick; }
    float ScreenWidth() const { return _frame.ScreenSize.x; }
    float ScreenHeight() const { return _frame.ScreenSize.y; }
    const InputFrame& Frame() const { return _frame; }

    // Frame loop use.
    void SetSource(InputSource* source) { _source = source; }
    void Poll();
    // Overrides the joystick for this frame (the on-screen joystick control writes here).
    void SetJoystick(Vector2 axes);
    void SetScreenSize(Vector2 size) { _frame.ScreenSize = size; }

private:
    static bool Bit(const std::bitset<KeyCodeCount>& bits, KeyCode key) {
        auto i = static_cast<size_t>(key);
        return i < KeyCodeCount && bits.test(i);
    }

    InputSource* _source = nullptr;
    InputFrame _frame;
};

}  // namespace Engine
