/*
 * Runs an action and turns what it throws into a failure box, leaving the caller a plain true or
 * false.
 */
#include "common/errordisplay.h"

#include "common/errors.h"
#include "common/messagebox.h"
#include "common/powody.h"

namespace ErrorDisplay
{

bool guarded(const std::function<void()> &action)
{
    // KorvaloError derives from std::exception, so its handler comes first; otherwise its kind
    // would be lost.
    try {
        action();
        return true;
    } catch (const KorvaloError &e) {
        MessageBoxes::show(MessageBoxes::Kind::Failure, Powody::tekstBledu(e));
    } catch (const std::exception &e) {
        MessageBoxes::show(
            MessageBoxes::Kind::Failure,
            Powody::tekstBledu(KorvaloError::Kind::Other, {}, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        MessageBoxes::show(MessageBoxes::Kind::Failure, QStringLiteral("Nieznany błąd"));
    }
    return false;
}

} // namespace ErrorDisplay
