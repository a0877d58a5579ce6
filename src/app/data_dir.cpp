#include "app/data_dir.hpp"

#include <fstream>

bool has_marker(const std::string& dir, char separator) {
    std::ifstream marker(dir + separator + "images/tavlo.png");
    return marker.is_open();
}

std::string find_data_dir(const std::string& base, char separator, const std::string& last_resort) {
    const std::string candidates[] = {base, base + separator + "../data",
                                      base + separator + "../../data"};
    for (const std::string& candidate : candidates) {
        if (has_marker(candidate, separator)) {
            return candidate;
        }
    }
    return last_resort;
}
