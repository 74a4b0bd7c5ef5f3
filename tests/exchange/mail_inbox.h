#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace listora::test {

// One message as smtp_server.py recorded it.
struct ReceivedMail {
    struct Part {
        std::string type, encoding, fileName, payload;
    };

    std::multimap<std::string, std::string> fields;

    std::string One(const std::string& key) const {
        const auto it = fields.find(key);
        return it == fields.end() ? std::string("<missing>") : it->second;
    }
    std::vector<std::string> All(const std::string& key) const {
        std::vector<std::string> values;
        for (auto [it, end] = fields.equal_range(key); it != end; ++it)
            values.push_back(it->second);
        return values;
    }
    std::string Subject() const { return One("header.Subject"); }

    std::vector<Part> Parts() const {
        std::vector<Part> parts;
        for (const std::string& value : All("part")) {
            std::vector<std::string> pieces;
            std::size_t start = 0;
            for (int i = 0; i < 3; ++i) {
                const auto bar = value.find('|', start);
                pieces.push_back(value.substr(start, bar - start));
                start = bar + 1;
            }
            std::string payload;
            const std::string hex = value.substr(start);
            for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
                payload += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            parts.push_back(Part{pieces[0], pieces[1], pieces[2], payload});
        }
        return parts;
    }
};

// The messages of the server's folder in the order they arrived.
inline std::vector<ReceivedMail> ReadInbox(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<ReceivedMail> messages;
    for (const auto& file : files) {
        ReceivedMail message;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            const auto equals = line.find('=');
            message.fields.emplace(line.substr(0, equals), line.substr(equals + 1));
        }
        messages.push_back(std::move(message));
    }
    return messages;
}

} // namespace listora::test
