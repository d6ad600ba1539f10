#pragma once

// Working without a connection on purpose, stated once: the catalogue then
// answers from its snapshot only, and pictures come from the kept ones, no web
// server asked. The switching catalogue owns it; what must know is handed it.
class BezPolaczenia
{
public:
    bool wlaczone() const { return m_wlaczone; }
    void ustaw(bool wlaczone) { m_wlaczone = wlaczone; }

private:
    bool m_wlaczone = false;
};
