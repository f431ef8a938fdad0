#pragma once
// For a test that plants a fault: the soft assertions met while it lives are collected, in
// place of failing the test.
#include <string>
#include <vector>

#include "core/SoftAssert.h"

struct ExpectedFailures
{
    std::vector<std::string> conditions;
    nrv::SoftAssertHandler previous;
    ExpectedFailures()
    {
        previous = nrv::setSoftAssertHandler([this](const char* condition, const char*, int) { conditions.emplace_back(condition); });
    }
    ~ExpectedFailures() { nrv::setSoftAssertHandler(previous); }
};
