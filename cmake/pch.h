#pragma once
// The named Qt classes and standard headers most sources use. Whole-module
// umbrella headers stay out: they made the header hundreds of megabytes and
// every translation unit paid to map it. Sources still include what they
// use; this only makes it cheap.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QList>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QKeyEvent>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>
