#pragma once
// The generation-2 packet: frames the payload (payload, then the sum of its bytes modulo
// 256), drives a port socket and judges the answer (address, total length big-endian,
// command, data, checksum). A bad answer is retried through the queue with priority + 10
// until the attempt limit; then the packet fails.

#include <vector>

#include "link/VZTransmissionCombinedPacket.h"

class TVZTransmissionCombinedPacket_v2 : public TVZTransmissionCombinedPacket {
public:
    TVZTransmissionCombinedPacket_v2(TVirtualZorvTransmissionQueue* queue, unsigned priority,
                                     bool confirmationRequired);

    void Send() override;
    // Encodes the parameters, rebuilds the request and starts the exchange on the socket.
    void Transmit(TVirtualZorvCommPortSocket* socket) override;
    // Ends in OnFailure from any state; a later ProcessAnswer fails once more.
    void Cancel() override;
    void ProcessAnswer(TVirtualZorvCommPortSocket* socket) override;
    // The description is complete: the request is built at once.
    void AddEndMarker() override;

    // Request := payload + checksum; expected header := address, length high, length low, command.
    virtual void BuildRequest();
    // Another attempt: queued with priority + 10. False when the queue refused it.
    virtual bool Retry();
    // Completes the packet with bytes obtained elsewhere.
    virtual void SetAnswer(std::vector<unsigned char> answer);
    // Length, request match and checksum; a good variable-length answer sets the data length.
    virtual bool CheckAnswer(std::vector<unsigned char> answer);
    // Bytes 0 and 3 repeat the request's address and command.
    virtual bool MatchesRequest(const std::vector<unsigned char>& answer);
    virtual bool IsConfirmRequired() { return confirmationRequired_; }
    virtual bool IsMarked() { return marked_; }
    virtual unsigned char GetCommand();
    virtual void SetAnswerDataLength(int length) { answerDataLength_ = length; }
    virtual int GetAnswerDataLength() { return answerDataLength_; }
    virtual int GetAnswerLength() { return answerDataLength_ + 5; }
    // The answer without its header and checksum; empty for an answer of 5 bytes or fewer.
    virtual std::vector<unsigned char> GetAnswerData();
    virtual std::vector<unsigned char> GetAnswer() { return answer_; }
    virtual void SetTimeout(int ms);
    // 0 and 1 both mean a single attempt.
    virtual void SetRetryCount(int count) { attemptLimit_ = count; }
    virtual void SetConfirmRequired(bool required) { confirmationRequired_ = required; }
    virtual void SetMarked(bool marked) { marked_ = marked; }
    virtual void SetVariableLength(bool variable) { variableLength_ = variable; }
    virtual unsigned char ComputeChecksum(const std::vector<unsigned char>& bytes);
    virtual void SetDelayAfterFailure(int ms) { delayAfterFailure_ = ms; }
    virtual void SetDelayAfterAnswer(int ms) { delayAfterAnswer_ = ms; }
    virtual void SendIfNotQueued();

    const std::vector<unsigned char>& GetRequest() const { return request_; }
    const std::vector<unsigned char>& GetExpectedHeader() const { return expectedHeader_; }
    int GetTimeout() const { return timeout_; }
    int GetAttempts() const { return attempts_; }
    int GetRetryCount() const { return attemptLimit_; }
    int GetDelayAfterFailure() const { return delayAfterFailure_; }
    bool IsVariableLength() const { return variableLength_; }
    bool IsCancelled() const { return cancelled_; }

protected:
    // A retry waits behind the packet's first tries but ahead of ordinary traffic.
    static constexpr unsigned kRetryPriorityStep = 10;

    bool cancelled_ = false;
    int attempts_ = 0;

private:
    // Every failure ends the run of tries, also one that the queue decides while a retry
    // waits (cancelled, refused): the next run starts with all its attempts.
    void EndRun() { attempts_ = 0; }

    std::vector<unsigned char> request_;
    std::vector<unsigned char> answer_;
    std::vector<unsigned char> expectedHeader_;
    bool variableLength_ = false;
    bool marked_ = false;
    bool confirmationRequired_;
    int answerDataLength_ = 0;
    int timeout_;
    int attemptLimit_ = 4;
    int delayAfterFailure_;
    int delayAfterAnswer_;
};
