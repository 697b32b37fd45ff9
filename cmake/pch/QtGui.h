// Qt Core and Gui headers for the targets that link Qt Gui (cmake/SuitePch.cmake). Widgets stay
// out: the model floor links no window library and must not see one.
#pragma once
#include "QtCore.h"
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
