#pragma once
// Fills the runs of zeros in a list of doubles by straight lines between the
// values around them (the crit-rate tables of the upgrade sheets).
#include <string>
#include <vector>

class ZQMergeData {
public:
    std::vector<double> m_kList;     // input of the last call
    std::vector<double> m_kRetList;  // result of the last call

    std::vector<double> MergeData(const std::vector<double>& list);
    // Every value of the last result on its own line, each followed by "\n".
    std::string ToString() const;
};
