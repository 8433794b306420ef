#pragma once

/// The hourglass while long work runs on the user-interface thread; restores the cursor when it
/// goes out of scope, also when the work fails.
class BusyCursor
{
public:
    BusyCursor() = default;
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor();

    void activate();
    bool active() const { return m_active; }

private:
    bool m_active = false;
};
