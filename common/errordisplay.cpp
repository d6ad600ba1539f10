#include "common/errordisplay.h"

#include "common/errors.h"
#include "common/messagebox.h"

namespace ErrorDisplay
{

bool guarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const KorvaloError &e) {
        MessageBoxes::show(MessageBoxes::Kind::Failure, e.text());
    } catch (const std::exception &e) {
        MessageBoxes::show(MessageBoxes::Kind::Failure, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        MessageBoxes::show(MessageBoxes::Kind::Failure, QStringLiteral("Unknown error"));
    }
    return false;
}

} // namespace ErrorDisplay
