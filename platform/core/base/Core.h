// The platform core in one include: types, strings, collections, objects, files and archives.
#pragma once

#include "platform/core/archive/Archive.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/strings/CodePage.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"
#include "platform/core/collections/TypedLists.h"
#include "platform/core/files/MemFile.h"
#include "platform/core/base/Object.h"
#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/files/StdioFile.h"
#include "platform/core/strings/String.h"
#include "platform/core/strings/StringW.h"
#include "platform/core/files/SystemPath.h"
#include "platform/core/base/Types.h"
