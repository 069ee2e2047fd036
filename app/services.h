#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kavelo {

class MagasinAssets;
class Preferences;
class Dossiers;
class Horloge;
class ThemeSysteme;
struct Greffons;

/// The platform layers the application works with, installed once by the entry (or by a
/// test with its fakes). Non-owning: whoever installs them keeps them alive.
class Services {
public:
    Services(MagasinAssets &magasin, Preferences &preferences, Dossiers &dossiers, Horloge &horloge,
             ThemeSysteme &themeSysteme, Greffons &greffons, std::function<QString()> localeSysteme,
             std::function<QStringList()> localesSysteme = {})
        : m_magasin(&magasin), m_preferences(&preferences), m_dossiers(&dossiers), m_horloge(&horloge),
          m_themeSysteme(&themeSysteme), m_greffons(&greffons), m_localeSysteme(std::move(localeSysteme)),
          m_localesSysteme(std::move(localesSysteme))
    {
    }

    MagasinAssets &magasin() const { return *m_magasin; }
    Preferences &preferences() const { return *m_preferences; }
    Dossiers &dossiers() const { return *m_dossiers; }
    Horloge &horloge() const { return *m_horloge; }
    ThemeSysteme &themeSysteme() const { return *m_themeSysteme; }
    Greffons &greffons() const { return *m_greffons; }
    /// The system locale's name ("fr_FR", "in_ID"…).
    QString localeSysteme() const { return m_localeSysteme(); }
    /// The system's preferred locale names, most preferred first (may throw on a broken
    /// system); just `localeSysteme()` when no list was given.
    QStringList localesSysteme() const { return m_localesSysteme ? m_localesSysteme() : QStringList{localeSysteme()}; }

private:
    MagasinAssets *m_magasin;
    Preferences *m_preferences;
    Dossiers *m_dossiers;
    Horloge *m_horloge;
    ThemeSysteme *m_themeSysteme;
    Greffons *m_greffons;
    std::function<QString()> m_localeSysteme;
    std::function<QStringList()> m_localesSysteme;
};

/// The services in force. Asserts that some are installed.
Services &services();
/// Installs `s` (nullptr uninstalls). The caller keeps `s` alive while installed.
void installerServices(Services *s);

/// The system locale name on this desktop: LC_ALL, LC_MESSAGES, then LANG on Unix (the
/// variables the C library reads for messages), else Qt's system locale.
QString localeSystemeBureau();
/// The preferred locale names on this desktop: LC_ALL, LC_MESSAGES, LANG, the LANGUAGE list,
/// then Qt's UI languages, without repeats.
QStringList localesSystemeBureau();

} // namespace kavelo
