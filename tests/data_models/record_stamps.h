#pragma once

#include <QString>

// The creation and update stamps the record tests store and read back.
inline const QString created = QStringLiteral("2025-03-07T14:05:09.120");
inline const QString updated = QStringLiteral("2025-03-08T09:00:00.000");
