#pragma once
// Image files through stb: the decoder the engine's Texture::Load uses, and PNG writing for
// screenshots.
#include <cstdint>
#include <string>
#include <vector>

namespace Arcade {

// Installs the PNG decoder (stb_image built for PNG alone) into Engine::Texture.
void InstallImageDecoder();
// Writes RGBA rows given bottom row first (GL's order) as a PNG, top row first. False (logged) on failure.
bool WritePngBottomUp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// Reads a PNG into RGBA, top row first. False when the file cannot be read or is refused by the
// image check (another format behind the name, a header larger than the caps).
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace Arcade
