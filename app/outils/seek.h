#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>

namespace kavelo {

/// What came of trying to open the plant-identification app Seek.
enum class ResultatSeek {
    impossibleIci, ///< it cannot be opened from here: the user opens it on their own
};

/// The page that leads to Seek in both phone stores: a desktop user installs it on a phone.
QUrl adresseSeek();

QCoro::Task<ResultatSeek> ouvrirSeek();

/// Opens Seek's download page with the URL launcher; false when the launcher fails.
QCoro::Task<bool> telechargerSeek();

} // namespace kavelo
