#pragma once
// A main window with its features, recording its messages, and an empty folder to work in.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "app/Composition.h"
#include "app/MainWindow.h"
#include "editor/lang/LangDefinitions.h"

// `compose` makes the window's features: Composition::makeWindowFeatures those a bare window's
// tests need, Composition::makeFeatures every feature the program starts with.
template <auto compose> struct ComposedWindowWith : ::testing::Test
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    bool composed = ((void)compose(w), true);
    FakeMessages messages;
    QTemporaryDir dir;
    const QString root = QDir::cleanPath(dir.path());
};

using ComposedWindowTest = ComposedWindowWith<&Composition::makeWindowFeatures>;
using FullyComposedWindowTest = ComposedWindowWith<&Composition::makeFeatures>;
