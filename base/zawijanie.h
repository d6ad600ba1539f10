#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Lines of whole words, broken at blanks only, each no wider than `szerokosc`
// as `miara` measures a text; a word wider than that stands alone on its
// line. Never breaks inside a word or a number ("DT-60", "0,5–0,7").
QStringList linieWSpacjach(const QString &akapit,
                           const std::function<double(const QString &)> &miara, double szerokosc);
