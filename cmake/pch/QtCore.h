// Qt Core headers for the targets that link Qt Core (cmake/SuitePch.cmake).
#pragma once
#include "Std.h"
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
