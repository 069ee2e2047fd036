#pragma once

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace kavelo {

struct ResultatPays {
    bool choisi = false;         ///< the code is the user's own choice
    std::optional<QString> code; ///< none when no country could be determined
};

/// The user's country among `codes`: the stored choice, else the first region of the system's
/// locales, else the interface language. Never fails.
QCoro::Task<ResultatPays> paysUrgence(QSet<QString> codes);

/// Remembers the user's choice of country. A store error is swallowed: the choice then lasts
/// until the application closes.
QCoro::Task<> choisirPaysUrgence(QString code);

/// The upper-case region code of a locale name ("fr_FR.UTF-8", "zh-Hans-CN", "pt_BR@x"), with
/// withdrawn codes replaced by their successors; empty when the name has no region.
QString regionDeLocale(QStringView locale);

} // namespace kavelo
