/*
 * Runs an action and turns whatever it throws into one Failure box and a false result.
 */
#include "windows/common/errordisplay.h"

#include "base/errors.h"
#include "base/powody.h"
#include "windows/common/messagebox.h"

namespace ErrorDisplay
{

bool guarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const KorvaloError &e) {
        MessageBoxes::show(MessageBoxes::Kind::Failure, Powody::tekstBledu(e));
    } catch (const std::exception &e) {
        // what() is read in the local 8-bit encoding and worded under Kind::Other, as it carries
        // no kind of its own.
        MessageBoxes::show(
            MessageBoxes::Kind::Failure,
            Powody::tekstBledu(KorvaloError::Kind::Other, {}, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        MessageBoxes::show(MessageBoxes::Kind::Failure, QStringLiteral("Nieznany błąd"));
    }
    return false;
}

} // namespace ErrorDisplay
