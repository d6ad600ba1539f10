#pragma once

#include "windows/common/errordisplay.h"

#include <QObject>
#include <type_traits>

// Connects a signal to a handler of the receiver (a member function) or to a
// callable, run inside the general error display: a failure is shown and the
// program goes on. The signal's arguments are not passed on.
template <typename Nadawca, typename Sygnal, typename Odbiorca, typename Akcja>
QMetaObject::Connection podlacz(Nadawca *nadawca, Sygnal sygnal, Odbiorca *odbiorca, Akcja akcja)
{
    return QObject::connect(nadawca, sygnal, odbiorca, [odbiorca, akcja] {
        ErrorDisplay::guarded([odbiorca, akcja] {
            if constexpr (std::is_member_function_pointer_v<Akcja>)
                (odbiorca->*akcja)();
            else
                akcja();
        });
    });
}
