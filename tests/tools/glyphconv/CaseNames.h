#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names the cases of a table after their `name` text, letters and digits
// kept, anything else an underscore.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case> &info) const
    {
        std::string name = info.param.name;
        for (char &c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    }
};
