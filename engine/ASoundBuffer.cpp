#include "engine/ASoundBuffer.h"

ASoundBuffer::~ASoundBuffer() {
    delete wave;
    delete buffer;
}

bool ASoundBuffer::Load(const char* path) {
    delete wave;
    delete buffer;
    buffer = nullptr;
    wave = new CMappedWave();
    if (!wave->Open(path) || !device) return false;
    buffer = device->CreateBuffer(*wave->Format(), wave->DataSize());
    return buffer != nullptr;
}

void ASoundBuffer::Fill() {
    if (!wave || !buffer) return;
    wave->Rewind();
    uint32_t bytes = wave->DataSize();
    uint8_t* data = buffer->Lock(bytes);
    if (!data) return;  // the buffer keeps what it held
    // Reading the whole locked size pads a buffer larger than the data with silence.
    wave->Read(data, bytes);
    buffer->Unlock();
}

void ASoundBuffer::Play() {
    if (!buffer) return;
    if (buffer->IsLost()) {
        buffer->Restore();
        Fill();
    }
    buffer->Play();
}
