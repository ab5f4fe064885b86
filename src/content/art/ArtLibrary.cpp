#include "content/art/ArtLibrary.h"
#include <chrono>
#include "content/art/ArtPainters.h"
#include "platform/Log.h"

namespace {

Image MakePlaceholder() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) img.At(x, y) = ((x / 16 + y / 16) % 2) ? 0xFFFF00FFu : 0xFF000000u;
    return img;
}

}  // namespace

ArtLibrary::ArtLibrary(Log* log) : m_log(log), m_placeholder(MakePlaceholder()) {
    const auto start = std::chrono::steady_clock::now();
    ArtList list;
    list.reserve(160);
    PaintBalls(list);
    PaintSaws(list);
    PaintField(list);
    PaintIcons(list);
    PaintInterface(list);
    PaintBackgrounds(list);
    m_images = std::move(list);
    for (size_t i = 0; i < m_images.size(); ++i) m_index.emplace(m_images[i].first, i);
    m_buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const Image& ArtLibrary::Get(std::string_view name) const {
    auto it = m_index.find(name);
    if (it != m_index.end()) return m_images[it->second].second;
    if (m_log)
        m_log->Error("ArtLibrary: no picture named \"" + std::string(name) +
                     "\"; showing the placeholder. Check the name against ArtLibrary::Names().");
    return m_placeholder;
}

bool ArtLibrary::Has(std::string_view name) const { return m_index.find(name) != m_index.end(); }

std::vector<std::string> ArtLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(m_images.size());
    for (const auto& [name, image] : m_images) names.push_back(name);
    return names;
}
